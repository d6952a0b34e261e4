#include "engine/SafeRename.h"

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool renameWithoutReplacing(const std::filesystem::path &from, const std::filesystem::path &to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return false;
    struct stat status;
    if (::lstat(from.c_str(), &status) != 0)
        return false;
    if (!S_ISDIR(status.st_mode)) {
        if (::linkat(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), 0) != 0)
            return false;
        return ::unlink(from.c_str()) == 0; // else both names stay: nothing is lost
    }
    // A folder takes no second name: look, then rename. That leaves the
    // moment between the two, and what a rename can replace in it is only
    // an empty folder, as a folder never replaces a file or a folder that
    // holds anything.
    if (::lstat(to.c_str(), &status) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}
