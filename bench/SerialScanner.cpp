// The walk as it was before it went parallel, one folder at a time on the
// caller's thread: kept here alone, as the yardstick of the walk over a
// slow share.
#include "SerialScanner.h"

#include "core/Names.h"
#include "engine/NaturalOrder.h"
#include "engine/ZipIndex.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view folderName = Names::folder;
constexpr std::string_view archiveName = Names::archive;
constexpr std::int64_t largestSize = std::numeric_limits<std::int64_t>::max();

// How many folders the walk keeps open: enough for every usual tree, few
// enough for a process with a low limit of open files (ulimit -n 64).
constexpr std::size_t openLimit = 24;

// One entry of a folder's listing.
struct Entry {
    std::string name;
    unsigned char type; // d_type: DT_DIR, DT_LNK, DT_UNKNOWN…
};

// One folder on the walk's stack. Listed through an open descriptor, one
// entry at a time, as du does: a walk costs one name lookup per entry. A
// folder far above the deepest one is read to its end and closed, so a
// tree of any depth keeps only `openLimit` folders open; it is opened again
// through ".." of its child when the walk comes back to it.
class Folder {
public:
    enum class Mode { find, count };

    // Links are followed only where flags leave O_NOFOLLOW out: for the
    // folder the user chose.
    Folder(int parent, const char *name, int flags, Mode mode, std::size_t item) : name_(name), mode_(mode), item_(item)
    {
        open(::openat(parent, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC | flags));
    }
    ~Folder() { close(); }
    Folder(const Folder &) = delete;
    Folder &operator=(const Folder &) = delete;

    // Its name in its parent; the path the walk began with for the first.
    const std::string &name() const { return name_; }
    Mode mode() const { return mode_; }
    std::size_t item() const { return item_; }
    bool isOpen() const { return dir_ != nullptr; }
    // A descriptor for lookups of the entries; needs the folder open.
    int fd() const { return ::dirfd(dir_); }
    // Why the folder could not be opened or listed to its end; 0 when it could.
    int error() const { return error_; }

    // The next entry other than "." and "..", or null at the end or on an
    // error.
    const Entry *next()
    {
        if (listed_)
            return restAt_ < rest_.size() ? &rest_[restAt_++] : nullptr;
        if (!dir_)
            return nullptr;
        for (;;) {
            errno = 0; // readdir tells its end from an error only by errno
            const dirent *entry = ::readdir(dir_);
            if (!entry) {
                if (errno != 0)
                    error_ = errno;
                return nullptr;
            }
            const std::string_view name = entry->d_name;
            if (name != "." && name != "..") {
                current_ = Entry{std::string(name), entry->d_type};
                return &current_;
            }
        }
    }

    // Reads the rest of the listing and closes the folder.
    void setDown()
    {
        if (!dir_)
            return;
        while (const Entry *entry = next())
            rest_.push_back(*entry);
        restAt_ = 0;
        listed_ = true;
        close();
    }

    // Opens a folder that was set down again, through ".." of an open child,
    // as long as that is still the same folder: the walk goes on from it,
    // and its own parent is picked up through it in turn.
    void pickUp(int child)
    {
        if (dir_ || error_ != 0)
            return;
        const int fd = ::openat(child, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        struct stat now;
        if (fd >= 0 && (::fstat(fd, &now) != 0 || now.st_dev != device_ || now.st_ino != inode_)) {
            ::close(fd);
            error_ = ESTALE; // moved while the walk was beneath it
            return;
        }
        open(fd); // the listing read before stands; the descriptor serves lookups
    }

private:
    void open(int fd)
    {
        if (fd < 0) {
            error_ = errno;
            return;
        }
        struct stat info;
        if (::fstat(fd, &info) == 0) {
            device_ = info.st_dev;
            inode_ = info.st_ino;
        }
        if (!(dir_ = ::fdopendir(fd))) {
            error_ = errno;
            ::close(fd);
        }
    }
    void close()
    {
        if (dir_)
            ::closedir(dir_);
        dir_ = nullptr;
    }

    std::string name_;
    Mode mode_;
    std::size_t item_; // the item being counted, in count mode
    DIR *dir_ = nullptr;
    int error_ = 0;
    dev_t device_ = 0;
    ino_t inode_ = 0;
    Entry current_;
    std::vector<Entry> rest_;
    std::size_t restAt_ = 0;
    bool listed_ = false; // read to its end into rest_
};

// The entry's status, links not followed; false when it can't be had.
bool statusOf(const Folder &folder, const Entry &entry, struct stat &info)
{
    return ::fstatat(folder.fd(), entry.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

// The entry's type as the listing gave it; a stat only where it did not.
// Links are not followed, so a link is never a directory.
bool isDirectory(const Folder &folder, const Entry &entry)
{
    if (entry.type != DT_UNKNOWN)
        return entry.type == DT_DIR;
    struct stat info;
    return statusOf(folder, entry, info) && S_ISDIR(info.st_mode);
}

// Whether the entry is a link to a folder, which the walk does not follow.
bool linksToFolder(const Folder &folder, const Entry &entry)
{
    struct stat info;
    const bool link =
        entry.type == DT_LNK || (entry.type == DT_UNKNOWN && statusOf(folder, entry, info) && S_ISLNK(info.st_mode));
    return link && ::fstatat(folder.fd(), entry.name.c_str(), &info, 0) == 0 && S_ISDIR(info.st_mode);
}

// Whether something exists at path (relative to parent), a link only when
// its target does.
bool existsAt(int parent, const fs::path &path)
{
    struct stat info;
    return ::fstatat(parent, path.c_str(), &info, 0) == 0;
}

// Only a regular file's index is read: opening a fifo or a device named
// CaptureOne.zip could block the scan for good.
std::vector<ZipIndex::Entry> readableEntries(int parent, const fs::path &name, const fs::path &path)
{
    struct stat info;
    if (::fstatat(parent, name.c_str(), &info, 0) != 0 || !S_ISREG(info.st_mode))
        return {};
    try {
        return ZipIndex::entries(path);
    } catch (...) {
        return {};
    }
}

// The zip at name, relative to parent (or a path from AT_FDCWD).
SidecarItem measureArchive(int parent, const fs::path &name, fs::path path)
{
    SidecarItem item;
    item.kind = SidecarItem::Kind::archive;
    item.itemCount = 0;
    for (const ZipIndex::Entry &entry : readableEntries(parent, name, path)) {
        if (entry.name.starts_with("__MACOSX/"))
            continue;
        ++item.itemCount;
        if (!entry.name.ends_with('/'))
            ++item.fileCount;
        const std::int64_t size = std::int64_t(std::min<std::uint64_t>(entry.size, largestSize));
        item.byteSize = size > largestSize - item.byteSize ? largestSize : item.byteSize + size;
    }
    item.itemCount = std::max<std::int64_t>(item.itemCount, 1);
    item.path = std::move(path);
    item.hasCounterpart = existsAt(parent, name.parent_path() / folderName);
    return item;
}

// One walk: a stack of folders instead of recursion, so no depth of tree
// can exhaust the thread's stack. Finds the items outside CaptureOne
// folders (hidden entries skipped) and counts everything inside them
// (hidden items too, links as links). Stops at once when cancelled; every
// folder it could not read is noted, never skipped in silence.
class Walk {
public:
    Walk(std::stop_token stop) : stop_(std::move(stop)) {}

    // Walks the folder at path (links followed for it alone).
    void run(const fs::path &path, Folder::Mode mode)
    {
        if (mode == Folder::Mode::count)
            startItem(AT_FDCWD, path, path);
        push(AT_FDCWD, path.c_str(), 0, mode, items.empty() ? 0 : items.size() - 1);
        while (!stack_.empty() && !stop_.stop_requested()) {
            Folder &folder = *stack_.back();
            const Entry *entry = folder.error() == 0 ? folder.next() : nullptr;
            if (!entry) {
                pop();
                continue;
            }
            if (folder.mode() == Folder::Mode::count)
                count(folder, *entry);
            else
                find(folder, *entry);
        }
    }

    std::vector<SidecarItem> items;
    std::vector<Scanner::PassedOver> passedOver;

private:
    void find(Folder &folder, const Entry &entry)
    {
        if (entry.name.starts_with('.'))
            return;
        const bool directory = isDirectory(folder, entry);
        if (directory && entry.name == folderName) {
            startItem(folder.fd(), entry.name, pathTo(entry.name));
            push(folder.fd(), entry.name.c_str(), O_NOFOLLOW, Folder::Mode::count, items.size() - 1);
        } else if (!directory && entry.name == archiveName) {
            items.push_back(measureArchive(folder.fd(), entry.name, pathTo(entry.name)));
        } else if (directory) {
            push(folder.fd(), entry.name.c_str(), O_NOFOLLOW, Folder::Mode::find, 0);
        } else if (linksToFolder(folder, entry)) {
            passedOver.push_back({pathTo(entry.name), Scanner::PassedOver::Why::link});
        }
    }

    void count(Folder &folder, const Entry &entry)
    {
        SidecarItem &item = items[folder.item()];
        ++item.itemCount;
        // The listing's type spares a stat per folder.
        struct stat info;
        const bool listedFolder = entry.type == DT_DIR;
        const bool known = !listedFolder && statusOf(folder, entry, info);
        if (listedFolder || (known && S_ISDIR(info.st_mode))) {
            push(folder.fd(), entry.name.c_str(), O_NOFOLLOW, Folder::Mode::count, folder.item());
            return;
        }
        ++item.fileCount;
        item.byteSize += known ? info.st_size : 0;
    }

    // The path of an entry of the deepest folder, or of that folder itself.
    // Made only for what is reported: a deep tree's paths are long.
    fs::path pathTo(const std::string &entry = {}) const
    {
        fs::path path;
        for (const std::unique_ptr<Folder> &folder : stack_)
            path /= folder->name();
        return entry.empty() ? path : path / entry;
    }

    void startItem(int parent, const fs::path &name, const fs::path &path)
    {
        SidecarItem item;
        item.kind = SidecarItem::Kind::folder;
        item.path = path;
        item.hasCounterpart = existsAt(parent, name.parent_path() / archiveName);
        items.push_back(std::move(item));
    }

    // The folders from firstOpen_ on are open: the walk goes on from the
    // deepest, and the one furthest above it is read to its end and closed
    // when one more would be too many.
    void push(int parent, const char *name, int flags, Folder::Mode mode, std::size_t item)
    {
        if (stack_.size() - firstOpen_ >= openLimit)
            stack_[firstOpen_++]->setDown();
        stack_.push_back(std::make_unique<Folder>(parent, name, flags, mode, item));
    }

    void pop()
    {
        const int error = stack_.back()->error();
        // One that vanished or stopped being a folder since it was listed
        // was not there to read.
        if (error != 0 && error != ENOENT && error != ENOTDIR && error != ELOOP)
            passedOver.push_back({pathTo(), Scanner::PassedOver::Why::unreadable, error});
        const std::unique_ptr<Folder> done = std::move(stack_.back());
        stack_.pop_back();
        if (!stack_.empty() && firstOpen_ == stack_.size()) {
            --firstOpen_;
            if (done->isOpen())
                stack_.back()->pickUp(done->fd());
        }
    }

    std::stop_token stop_;
    std::vector<std::unique_ptr<Folder>> stack_;
    std::size_t firstOpen_ = 0;
};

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

namespace SerialScanner {

using Scanner::PassedOver;

std::vector<SidecarItem> scan(const fs::path &root, std::stop_token stop, std::vector<PassedOver> *passedOver)
{
    Walk walk(stop);
    // "/a/CaptureOne/" names the folder CaptureOne as much as "/a/CaptureOne".
    const fs::path folder = root.has_filename() || !root.has_relative_path() ? root : root.parent_path();
    if (folder.filename() == archiveName) {
        walk.items.push_back(measureArchive(AT_FDCWD, folder, folder));
    } else {
        const bool isItem = folder.filename() == folderName;
        walk.run(folder, isItem ? Folder::Mode::count : Folder::Mode::find);
        // A cancelled search finds nothing; a folder chosen itself stays
        // listed with what was counted.
        if (!isItem && stop.stop_requested())
            return {};
    }
    if (passedOver)
        *passedOver = inPathOrder(std::move(walk.passedOver), &PassedOver::path);
    return inPathOrder(std::move(walk.items), &SidecarItem::path);
}

} // namespace SerialScanner
