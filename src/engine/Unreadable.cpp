/*
 * Learns whether files can be read by opening them, and words a failure with its path and the
 * system's reason. fileError judges one item of a walk, often from its stat data alone, while
 * first walks a folder itself and opens each regular file until one fails.
 */
#include "engine/Unreadable.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace Unreadable {
namespace {

int openError(const char *path)
{
    // O_NONBLOCK keeps the open from waiting for a writer should a FIFO have taken the file's
    // place; a link there fails with ELOOP.
    const int fd = ::open(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    ::close(fd);
    return 0;
}

} // namespace

int fileError(const FTSENT &item)
{
    if (item.fts_info != FTS_F)
        return 0;
    const struct stat &status = *item.fts_statp;
    if (status.st_uid == ::geteuid() && (status.st_mode & S_IRUSR))
        return 0;
    return openError(item.fts_path);
}

Phrase phrase(std::string_view relative, int error)
{
    return Phrase(QT_TRANSLATE_NOOP("Failure", "Couldn't read %1: %2"), {std::string(relative), std::strerror(error)});
}

Phrase checkPhrase(std::string_view folderName, const Unread &unread)
{
    return Phrase(QT_TRANSLATE_NOOP("Failure", "Couldn't read %1 to check the zip against it: %2"),
                  {std::string(unread.relative.empty() ? folderName : unread.relative), std::strerror(unread.error)});
}

std::optional<Phrase> first(const std::filesystem::path &folder, std::stop_token stop)
{
    std::optional<Phrase> found;
    const std::optional<Unread> unread = walkFiles(folder, stop, [&](std::string_view relative, const FTSENT &item) {
        if (found || item.fts_info != FTS_F)
            return;
        if (const int error = openError(item.fts_path))
            found = phrase(relative, error);
    });
    // A file that failed to open goes before what the walk itself reports; an empty relative path
    // means the folder, so its own name is shown.
    if (!found && unread)
        found = phrase(unread->relative.empty() ? folder.filename().native() : unread->relative, unread->error);
    return found;
}

} // namespace Unreadable
