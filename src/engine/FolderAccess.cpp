/*
 * Asks the system what the running user may do with a path and passes on its error text, so an
 * empty answer means yes. Nothing is opened or changed.
 */
#include "engine/FolderAccess.h"

#include "core/Names.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

QString systemText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

std::optional<QString> whyNot(const fs::path &path, int mode)
{
    if (::access(path.c_str(), mode) == 0)
        return std::nullopt;
    return systemText(errno);
}

} // namespace

namespace FolderAccess {

std::optional<QString> whyUnreadable(const fs::path &folder)
{
    std::error_code error;
    const fs::file_status status = fs::status(folder, error);
    if (error)
        return systemText(error.value());
    // A zip given in place of a folder only has to be readable; any other file falls through to
    // "not a folder".
    if (fs::is_regular_file(status) && folder.filename() == Names::archive)
        return whyNot(folder, R_OK);
    if (!fs::is_directory(status))
        return QCoreApplication::translate("FolderAccess", "not a folder");
    // Reading lists the names; the search permission is needed to reach what they name.
    return whyNot(folder, R_OK | X_OK);
}

// access() answers EROFS on a read-only volume, even to root.
std::optional<QString> whyUnwritable(const fs::path &folder) { return whyNot(folder, W_OK | X_OK); }

} // namespace FolderAccess
