#include "Scanner.h"

#include "Names.h"
#include "NaturalOrder.h"
#include "ZipIndex.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <limits>
#include <string_view>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view folderName = Names::folder;
constexpr std::string_view archiveName = Names::archive;
constexpr std::int64_t largestSize = std::numeric_limits<std::int64_t>::max();

// One open folder being listed, closed on every way out. Opened relative to
// an open parent, so that a walk costs one name lookup per entry, as du's.
class Directory {
public:
    Directory(int parent, const char *name, int flags)
    {
        const int fd = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC | flags);
        if (fd < 0) {
            error_ = errno;
        } else if (!(dir_ = ::fdopendir(fd))) {
            error_ = errno;
            ::close(fd);
        }
    }
    ~Directory()
    {
        if (dir_)
            ::closedir(dir_);
    }
    Directory(const Directory &) = delete;
    Directory &operator=(const Directory &) = delete;

    explicit operator bool() const { return dir_ != nullptr; }
    int fd() const { return ::dirfd(dir_); }
    // Why the folder could not be opened or listed to its end; 0 when it could.
    int error() const { return error_; }

    // The next entry other than "." and "..", or null at the end (or on a
    // read error, which ends the listing as the end would).
    const dirent *next()
    {
        for (;;) {
            errno = 0; // readdir tells its end from an error only by errno
            const dirent *entry = ::readdir(dir_);
            if (!entry) {
                error_ = errno;
                return nullptr;
            }
            const std::string_view name = entry->d_name;
            if (name != "." && name != "..")
                return entry;
        }
    }

private:
    DIR *dir_ = nullptr;
    int error_ = 0;
};

// One walk's cancellation and what it passed over.
struct Walk {
    std::stop_token stop;
    std::vector<Scanner::PassedOver> passedOver;

    // Notes a folder that could not be read. One that vanished or stopped
    // being a folder since it was listed was not there to read.
    void check(const Directory &folder, const fs::path &path)
    {
        const int error = folder.error();
        if (error != 0 && error != ENOENT && error != ENOTDIR && error != ELOOP)
            passedOver.push_back({path, Scanner::PassedOver::Why::unreadable, error});
    }
};

// The entry's type as the listing gave it; a stat only where it did not.
// Links are not followed, so a link is never a directory.
bool isDirectory(int parent, const dirent &entry)
{
    if (entry.d_type != DT_UNKNOWN)
        return entry.d_type == DT_DIR;
    struct stat info;
    return ::fstatat(parent, entry.d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(info.st_mode);
}

// Whether the entry is a link to a folder, which the walk does not follow.
bool linksToFolder(int parent, const dirent &entry)
{
    struct stat info;
    const bool link = entry.d_type == DT_LNK
                      || (entry.d_type == DT_UNKNOWN && ::fstatat(parent, entry.d_name, &info, AT_SYMLINK_NOFOLLOW) == 0
                          && S_ISLNK(info.st_mode));
    return link && ::fstatat(parent, entry.d_name, &info, 0) == 0 && S_ISDIR(info.st_mode);
}

// Whether something exists at path (relative to parent), a link only when
// its target does.
bool existsAt(int parent, const fs::path &path)
{
    struct stat info;
    return ::fstatat(parent, path.c_str(), &info, 0) == 0;
}

// Counts everything beneath the open folder at path: hidden items too,
// links as links. Stops where it is once the scan is cancelled.
void count(Directory &folder, const fs::path &path, SidecarItem &item, Walk &walk)
{
    while (const dirent *entry = folder.next()) {
        if (walk.stop.stop_requested())
            return;
        ++item.itemCount;
        // The listing's type spares a stat per folder.
        const bool listedFolder = entry->d_type == DT_DIR;
        struct stat info;
        const bool known = !listedFolder && ::fstatat(folder.fd(), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0;
        if (listedFolder || (known && S_ISDIR(info.st_mode))) {
            Directory child(folder.fd(), entry->d_name, O_NOFOLLOW);
            if (child)
                count(child, path / entry->d_name, item, walk);
            walk.check(child, path / entry->d_name);
            continue;
        }
        ++item.fileCount;
        item.byteSize += known ? info.st_size : 0;
    }
}

// The folder at name, relative to parent (or a path from AT_FDCWD).
SidecarItem measure(int parent, const fs::path &name, fs::path url, int openFlags, Walk &walk)
{
    SidecarItem item;
    item.kind = SidecarItem::Kind::folder;
    item.url = std::move(url);
    Directory folder(parent, name.c_str(), openFlags);
    if (folder)
        count(folder, item.url, item, walk);
    walk.check(folder, item.url);
    item.hasCounterpart = existsAt(parent, name.parent_path() / archiveName);
    return item;
}

// Only a regular file's index is read: opening a fifo or a device named
// CaptureOne.zip could block the scan for good.
std::vector<ZipIndex::Entry> readableEntries(int parent, const fs::path &name, const fs::path &url)
{
    struct stat info;
    if (::fstatat(parent, name.c_str(), &info, 0) != 0 || !S_ISREG(info.st_mode))
        return {};
    try {
        return ZipIndex::entries(url);
    } catch (...) {
        return {};
    }
}

// The zip at name, relative to parent (or a path from AT_FDCWD).
SidecarItem measureArchive(int parent, const fs::path &name, fs::path url)
{
    SidecarItem item;
    item.kind = SidecarItem::Kind::archive;
    item.itemCount = 0;
    for (const ZipIndex::Entry &entry : readableEntries(parent, name, url)) {
        if (entry.name.starts_with("__MACOSX/"))
            continue;
        ++item.itemCount;
        if (!entry.name.ends_with('/'))
            ++item.fileCount;
        const std::int64_t size = std::int64_t(std::min<std::uint64_t>(entry.size, largestSize));
        item.byteSize = size > largestSize - item.byteSize ? largestSize : item.byteSize + size;
    }
    item.itemCount = std::max<std::int64_t>(item.itemCount, 1);
    item.url = std::move(url);
    item.hasCounterpart = existsAt(parent, name.parent_path() / folderName);
    return item;
}

// Walks the open folder at path for the items, skipping hidden entries and
// never entering a CaptureOne folder twice. Stops at once when cancelled.
void find(Directory &folder, const fs::path &path, std::vector<SidecarItem> &items, Walk &walk)
{
    while (const dirent *entry = folder.next()) {
        if (walk.stop.stop_requested())
            return;
        const std::string_view name = entry->d_name;
        if (name.starts_with('.'))
            continue;
        const bool directory = isDirectory(folder.fd(), *entry);
        if (directory && name == folderName) {
            items.push_back(measure(folder.fd(), entry->d_name, path / name, O_NOFOLLOW, walk));
        } else if (!directory && name == archiveName) {
            items.push_back(measureArchive(folder.fd(), entry->d_name, path / name));
        } else if (directory) {
            Directory child(folder.fd(), entry->d_name, O_NOFOLLOW);
            if (child)
                find(child, path / name, items, walk);
            walk.check(child, path / name);
        } else if (linksToFolder(folder.fd(), *entry)) {
            walk.passedOver.push_back({path / name, Scanner::PassedOver::Why::link});
        }
    }
}

// The entries in the Finder-like order of their paths.
template <typename T> std::vector<T> inPathOrder(std::vector<T> entries, fs::path T::*path)
{
    std::vector<fs::path> paths;
    paths.reserve(entries.size());
    for (const T &entry : entries)
        paths.push_back(entry.*path);
    std::vector<T> sorted;
    sorted.reserve(entries.size());
    for (std::size_t position : NaturalOrder::sorted(paths))
        sorted.push_back(std::move(entries[position]));
    return sorted;
}

} // namespace

namespace Scanner {

std::vector<SidecarItem> scan(const fs::path &root, std::stop_token stop, std::vector<PassedOver> *passedOver)
{
    Walk walk{std::move(stop), {}};
    std::vector<SidecarItem> items;
    // "/a/CaptureOne/" names the folder CaptureOne as much as "/a/CaptureOne".
    const fs::path folder = root.has_filename() || !root.has_relative_path() ? root : root.parent_path();
    if (folder.filename() == folderName) {
        items.push_back(measure(AT_FDCWD, folder, folder, 0, walk));
    } else if (folder.filename() == archiveName) {
        items.push_back(measureArchive(AT_FDCWD, folder, folder));
    } else {
        Directory top(AT_FDCWD, folder.c_str(), 0);
        if (top)
            find(top, folder, items, walk);
        walk.check(top, folder);
        if (walk.stop.stop_requested())
            return {};
        items = inPathOrder(std::move(items), &SidecarItem::url);
    }
    if (passedOver)
        *passedOver = inPathOrder(std::move(walk.passedOver), &PassedOver::path);
    return items;
}

} // namespace Scanner
