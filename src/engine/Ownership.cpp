/*
 * Tells whether a file is the user's by comparing its owner with the one the volume shows for a
 * file made in the same folder. isOurs tries the process's own user id first and has ofWhatWeMake
 * create its probe only when that differs.
 */
#include "engine/Ownership.h"

#include "core/SystemError.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace Ownership {

uid_t ofWhatWeMake(int folder, const fs::path &path)
{
    static constexpr char probe[] = ".owner-probe";
    const int fd = ::openat(folder, probe, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    struct stat status;
    if (fd < 0 || ::fstat(fd, &status) != 0) {
        // Saved first, as close may overwrite errno.
        const int error = errno;
        if (fd >= 0)
            ::close(fd);
        throw SystemError(error, path);
    }
    ::close(fd);
    ::unlinkat(folder, probe, 0);
    return status.st_uid;
}

bool isOurs(const fs::path &file)
{
    struct stat status;
    // lstat looks at a link itself, so a link to a file of ours is not ours; a missing file gives
    // false too, not an exception.
    if (::lstat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    if (status.st_uid == ::geteuid())
        return true; // the common case, with nothing made to tell it
    const fs::path parent = file.parent_path();
    const int fd = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        throw SystemError(errno, parent);
    try {
        const bool ours = ofWhatWeMake(fd, parent) == status.st_uid;
        ::close(fd);
        return ours;
    } catch (...) {
        ::close(fd);
        throw;
    }
}

} // namespace Ownership
