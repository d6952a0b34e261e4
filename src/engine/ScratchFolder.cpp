#include "engine/ScratchFolder.h"

#include "core/Failure.h"
#include "core/SystemError.h"
#include "engine/Ownership.h"
#include "engine/TreeRemoval.h"

#include <array>
#include <cerrno>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder(fs::path path) : path_(std::move(path))
{
    if (::mkdir(path_.c_str(), 0700) != 0)
        throw SystemError(errno, path_);
    // Between the mkdir and the open, another user who may write the parent
    // can move the folder away or put one of theirs at the path; ours is
    // then empty, wherever it went.
    const auto takenAway = [this] {
        return Zipper::Failure(Phrase(QT_TRANSLATE_NOOP("Failure", "Another user moved Tolvane's work folder %1 or put "
                                                                   "a folder of theirs in its place as it was made. "
                                                                   "Nothing was changed."),
                                      {path_.filename().native()}));
    };
    fd_ = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd_ < 0) {
        if (errno == ENOENT || errno == ENOTDIR || errno == ELOOP)
            throw takenAway();
        throw SystemError(errno, path_);
    }
    inside_ = "/proc/self/fd/" + std::to_string(fd_);
    try {
        owner_ = Ownership::ofWhatWeMake(fd_, path_);
        struct stat status;
        if (::fstat(fd_, &status) != 0)
            throw SystemError(errno, path_);
        if (status.st_uid != owner_)
            throw takenAway();
    } catch (...) {
        ::close(fd_);
        throw;
    }
}

ScratchFolder::~ScratchFolder()
{
    std::vector<fs::path> held;
    std::error_code error;
    for (fs::directory_iterator it(inside_, error), end; !error && it != end; it.increment(error))
        held.push_back(it->path());
    for (const fs::path &item : held) {
        // A read-only folder unzip restored keeps what it holds.
        if (fs::is_directory(fs::symlink_status(item, error)))
            fs::permissions(item, fs::perms::owner_all, fs::perm_options::add, error);
        removeTree(item);
    }
    // By its name now, which another user may have changed (nobody else can
    // move it out of its parent); being empty, rmdir takes nothing else.
    std::array<char, 4096> now{};
    if (::readlink(inside_.c_str(), now.data(), now.size() - 1) > 0)
        ::rmdir(now.data());
    ::close(fd_);
}
