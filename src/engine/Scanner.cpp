#include "Scanner.h"

#include "Names.h"
#include "NaturalOrder.h"
#include "ZipIndex.h"

#include <algorithm>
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
        if (fd >= 0 && !(dir_ = ::fdopendir(fd)))
            ::close(fd);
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

    // The next entry other than "." and "..", or null at the end (or on a
    // read error, which ends the listing as the end would).
    const dirent *next()
    {
        while (const dirent *entry = ::readdir(dir_)) {
            const std::string_view name = entry->d_name;
            if (name != "." && name != "..")
                return entry;
        }
        return nullptr;
    }

private:
    DIR *dir_ = nullptr;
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

// Whether something exists at path (relative to parent), a link only when
// its target does.
bool existsAt(int parent, const fs::path &path)
{
    struct stat info;
    return ::fstatat(parent, path.c_str(), &info, 0) == 0;
}

// Counts everything beneath the open folder: hidden items too, links as
// links. Stops where it is once the scan is cancelled.
void count(Directory &folder, SidecarItem &item, const std::stop_token &stop)
{
    while (const dirent *entry = folder.next()) {
        if (stop.stop_requested())
            return;
        ++item.itemCount;
        // The listing's type spares a stat per folder.
        const bool listedFolder = entry->d_type == DT_DIR;
        struct stat info;
        const bool known = !listedFolder && ::fstatat(folder.fd(), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0;
        if (listedFolder || (known && S_ISDIR(info.st_mode))) {
            if (Directory child(folder.fd(), entry->d_name, O_NOFOLLOW); child)
                count(child, item, stop);
            continue;
        }
        ++item.fileCount;
        item.byteSize += known ? info.st_size : 0;
    }
}

// The folder at name, relative to parent (or a path from AT_FDCWD).
SidecarItem measure(int parent, const fs::path &name, fs::path url, int openFlags, const std::stop_token &stop)
{
    SidecarItem item;
    item.kind = SidecarItem::Kind::folder;
    item.url = std::move(url);
    if (Directory folder(parent, name.c_str(), openFlags); folder)
        count(folder, item, stop);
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
void find(Directory &folder, const fs::path &path, std::vector<SidecarItem> &items, const std::stop_token &stop)
{
    while (const dirent *entry = folder.next()) {
        if (stop.stop_requested())
            return;
        const std::string_view name = entry->d_name;
        if (name.starts_with('.'))
            continue;
        const bool directory = isDirectory(folder.fd(), *entry);
        if (directory && name == folderName) {
            items.push_back(measure(folder.fd(), entry->d_name, path / name, O_NOFOLLOW, stop));
        } else if (!directory && name == archiveName) {
            items.push_back(measureArchive(folder.fd(), entry->d_name, path / name));
        } else if (directory) {
            if (Directory child(folder.fd(), entry->d_name, O_NOFOLLOW); child)
                find(child, path / name, items, stop);
        }
    }
}

} // namespace

namespace Scanner {

std::vector<SidecarItem> scan(const fs::path &root, std::stop_token stop)
{
    // "/a/CaptureOne/" names the folder CaptureOne as much as "/a/CaptureOne".
    const fs::path folder = root.has_filename() || !root.has_relative_path() ? root : root.parent_path();
    if (folder.filename() == folderName)
        return {measure(AT_FDCWD, folder, folder, 0, stop)};
    if (folder.filename() == archiveName)
        return {measureArchive(AT_FDCWD, folder, folder)};

    std::vector<SidecarItem> items;
    if (Directory top(AT_FDCWD, folder.c_str(), 0); top)
        find(top, folder, items, stop);
    if (stop.stop_requested())
        return {};
    std::vector<fs::path> urls;
    urls.reserve(items.size());
    for (const SidecarItem &item : items)
        urls.push_back(item.url);
    std::vector<SidecarItem> sorted;
    sorted.reserve(items.size());
    for (std::size_t position : NaturalOrder::sorted(urls))
        sorted.push_back(std::move(items[position]));
    return sorted;
}

} // namespace Scanner
