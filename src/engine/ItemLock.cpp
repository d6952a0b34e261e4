/*
 * Holds an exclusive flock through an open descriptor; only EWOULDBLOCK counts as busy, so other
 * lock errors let the item go on.
 */
#include "engine/ItemLock.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

ItemLock::ItemLock(const std::filesystem::path &folder)
    : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
{
    if (fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) != 0)
        busy_ = errno == EWOULDBLOCK;
}

ItemLock::~ItemLock()
{
    if (fd_ >= 0)
        ::close(fd_);
}
