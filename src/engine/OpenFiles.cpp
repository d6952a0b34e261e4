/*
 * Answers whether another process uses a file, by a write lease first and by a search of /proc
 * where no lease was had. A Look opens the file and tries for the lease, and of() reads the answer
 * from it. Only for a regular file without a lease does of() need filesOpen, whose result stays in
 * listed_, so that listing is as old as the first call that needed it. Files are matched by device
 * and inode, so one opened through another hard link still counts.
 */
#include "engine/OpenFiles.h"

#include <dirent.h>
#include <linux/magic.h>
#include <sys/statfs.h>
#include <fcntl.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

namespace {

using FileKey = std::pair<dev_t, ino_t>;

// The numeric entries of a /proc folder: processes, or a process's handles.
template <typename Visit> void forEachNumber(const std::string &folder, Visit visit)
{
    const std::unique_ptr<DIR, int (*)(DIR *)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir)
        return;
    while (const dirent *entry = ::readdir(dir.get())) {
        const std::string_view name = entry->d_name;
        long number = 0;
        // The number must take up the whole name: "123" is visited, "self" and "12a" are not.
        if (std::from_chars(name.data(), name.data() + name.size(), number).ptr == name.data() + name.size())
            visit(std::string(name));
    }
}

// Whether the handle was opened for writing; none when it can't be read.
std::optional<bool> openForWriting(const std::string &fdinfo)
{
    std::ifstream info(fdinfo);
    std::string key;
    while (info >> key) {
        if (key == "flags:") {
            std::string flags;
            info >> flags;
            // The flags are in octal, and the access mode is a value, not a set of bits: 0100002
            // masked gives 2, O_RDWR, which counts as writing.
            return (std::stoul(flags, nullptr, 8) & O_ACCMODE) != O_RDONLY;
        }
        info.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    return std::nullopt;
}

// Shared writable mappings write to their file without a handle open.
void addWritableMappings(const std::string &maps, std::set<FileKey> &writing)
{
    std::ifstream lines(maps);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string range, permissions, offset, device;
        unsigned long inode = 0;
        // In "rw-s" position 1 is the write permission and position 3 marks a shared mapping;
        // writes to a private one ("p") never reach the file. Inode 0 means no file is behind the
        // mapping.
        if (!(fields >> range >> permissions >> offset >> device >> inode) || inode == 0 || permissions.size() < 4
            || permissions[1] != 'w' || permissions[3] != 's')
            continue;
        unsigned major = 0, minor = 0;
        if (std::sscanf(device.c_str(), "%x:%x", &major, &minor) == 2)
            writing.emplace(::makedev(major, minor), ino_t(inode));
    }
}

OpenFiles::Listed filesOpen()
{
    OpenFiles::Listed sets;
    const std::string self = std::to_string(::getpid());
    forEachNumber("/proc", [&](const std::string &pid) {
        // This process's own handles, a Look's among them, would otherwise count as somebody
        // else's use.
        if (pid == self)
            return;
        const std::string process = "/proc/" + pid;
        forEachNumber(process + "/fd", [&](const std::string &fd) {
            struct stat status;
            const std::optional<bool> writing = openForWriting(process + "/fdinfo/" + fd);
            // stat follows the /proc link to the file that was opened, even if it was renamed
            // since. A handle closed in the meantime fails one of the two reads and is skipped.
            if (!writing || ::stat((process + "/fd/" + fd).c_str(), &status) != 0)
                return;
            sets.open.emplace(status.st_dev, status.st_ino);
            if (*writing)
                sets.writing.emplace(status.st_dev, status.st_ino);
        });
        addWritableMappings(process + "/maps", sets.writing);
    });
    return sets;
}

} // namespace

OpenFiles::Look::Look(int folder, const char *name, const struct stat &listed) : status_(listed)
{
    if (!S_ISREG(listed.st_mode))
        return;
    // O_NONBLOCK keeps the open from waiting, as it would on a FIFO put in the file's place since
    // the listing; O_NOFOLLOW refuses a link put there.
    fd_ = ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd_ < 0)
        return;
    leased_ = ::fcntl(fd_, F_SETLEASE, F_WRLCK) == 0;
    // EAGAIN is the refusal for a file open elsewhere; other errors only say that no lease can be
    // had here.
    contested_ = !leased_ && errno == EAGAIN;
    struct statfs volume;
    onFuse_ = ::fstatfs(fd_, &volume) == 0 && volume.f_type == FUSE_SUPER_MAGIC;
    ::fstat(fd_, &status_);
}

OpenFiles::Look::~Look()
{
    if (fd_ >= 0)
        ::close(fd_); // the lease goes with it
}

OpenFiles::Use OpenFiles::of(const Look &look)
{
    if (!S_ISREG(look.status_.st_mode))
        return Use::none;
    // A lease being broken is a program opening the file this moment.
    if (look.leased_)
        return ::fcntl(look.fd_, F_GETLEASE) == F_WRLCK ? Use::none : Use::writing;
    if (!listed_)
        listed_ = filesOpen();
    const FileKey key{look.status_.st_dev, look.status_.st_ino};
    // Asked before the open set, since a handle open for writing is in both.
    if (listed_->writing.contains(key))
        return Use::writing;
    if (listed_->open.contains(key))
        return look.onFuse_ ? Use::reading : Use::none;
    // Open in a program this user can't look into (another user's, root's,
    // one that hides its handles): how, nobody can tell.
    return look.contested_ ? Use::reading : Use::none;
}
