/*
 * Turns a folder's tree into a map of paths to texts, and such a map into one line. The map is
 * sorted by path, so the order in which the file system lists entries makes no difference.
 */
#include "TreeSnapshot.h"

#include <QByteArray>
#include <QStringList>

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

Snapshot snapshot(const fs::path &folder)
{
    Snapshot result;
    // A missing folder is answered here, because the iterator below would throw on it.
    if (!fs::exists(fs::symlink_status(folder)))
        return result;
    for (const auto &entry : fs::recursive_directory_iterator(folder)) {
        const std::string relative = fs::relative(entry.path(), folder).native();
        // The entry's own status is used, so a link to a folder is recorded as a link.
        const auto status = entry.symlink_status();
        if (fs::is_symlink(status)) {
            result[relative] = "link to " + fs::read_symlink(entry.path()).native();
        } else if (fs::is_directory(status)) {
            result[relative] = "folder";
        } else {
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            result[relative] = "file " + bytes.str();
        }
    }
    return result;
}

QString listing(const Snapshot &snapshot)
{
    QStringList lines;
    // Percent-encoding keeps newlines and bytes that aren't valid UTF-8 visible in the message.
    for (const auto &[path, what] : snapshot)
        lines << QByteArray::fromStdString(path).toPercentEncoding("/ ") + " = "
                     + QByteArray::fromStdString(what.substr(0, 40)).toPercentEncoding(" ");
    return lines.join("; ");
}
