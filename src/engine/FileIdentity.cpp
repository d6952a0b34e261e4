/*
 * Takes a file's identity from one lstat and compares two of them field by field. Full equality is
 * sameButForInode plus the inode and the change time, so the looser test holds whenever the strict
 * one does.
 */
#include "engine/FileIdentity.h"

#include "core/SystemError.h"

#include <cerrno>

std::optional<FileIdentity> FileIdentity::of(const std::filesystem::path &path)
{
    struct stat status;
    if (::lstat(path.c_str(), &status) != 0) {
        // Only a missing item counts as none; a folder that can't be searched, for one, throws.
        if (errno == ENOENT)
            return std::nullopt;
        throw SystemError(errno, path);
    }
    return of(status);
}

FileIdentity FileIdentity::of(const struct stat &status)
{
    return FileIdentity{status.st_dev, status.st_ino, status.st_size, status.st_mtim, status.st_ctim};
}

bool FileIdentity::operator==(const FileIdentity &other) const
{
    return inode == other.inode && sameButForInode(other) && changed.tv_sec == other.changed.tv_sec
           && changed.tv_nsec == other.changed.tv_nsec;
}

bool FileIdentity::sameButForInode(const FileIdentity &other) const
{
    return device == other.device && size == other.size && modified.tv_sec == other.modified.tv_sec
           && modified.tv_nsec == other.modified.tv_nsec;
}
