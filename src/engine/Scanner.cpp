#include "engine/Scanner.h"

#include "core/Names.h"
#include "core/Saturating.h"
#include "engine/Leftovers.h"
#include "engine/NaturalOrder.h"
#include "engine/TaskStack.h"
#include "engine/ZipIndex.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view folderName = Names::folder;
constexpr std::string_view archiveName = Names::archive;
constexpr std::int64_t largestSize = std::numeric_limits<std::int64_t>::max();

// A walk waits on the disk far more than it computes: on a network share
// every look-up is a round trip, so several folders are listed at once
// whatever the number of cores. Eight fill a share's latency and still cost
// a local walk on two cores nothing.
constexpr unsigned threadCount = 8;

// Folders kept open for their subfolders still to be opened; past it a
// folder is closed and found again from above when needed. With a listing,
// a zip or a finding-again per thread, a walk holds about 40 files open,
// well inside a limit of 64.
constexpr long keptLimit = 16;

// How many subfolders a listing hands to the other threads at once.
constexpr std::size_t handOverBatch = 32;

// Where an entry or a folder came in the walk: its position in its folder's
// listing, after its folder's own place. Results sorted by it come in the
// order one depth-first walk would have found them, whichever thread did.
using WalkOrder = std::vector<std::uint32_t>;
constexpr std::uint32_t afterEverything = std::numeric_limits<std::uint32_t>::max();

// A folder open for listing, and for opening its entries through it.
class OpenFolder {
public:
    explicit OpenFolder(int fd, std::atomic<long> &count) : fd_(fd), count_(count)
    {
        if (!(dir_ = ::fdopendir(fd))) {
            error_ = errno;
            ::close(fd);
        }
        ++count_;
    }
    ~OpenFolder()
    {
        if (dir_)
            ::closedir(dir_);
        --count_;
    }
    OpenFolder(const OpenFolder &) = delete;
    OpenFolder &operator=(const OpenFolder &) = delete;

    int error() const { return error_; }
    int fd() const { return fd_; }

    // The next entry other than "." and "..", or null at the end or on an
    // error (then error() tells it). Only its listing thread calls it.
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
    int fd_;
    DIR *dir_ = nullptr;
    int error_ = 0;
    std::atomic<long> &count_;
};

// A folder the walk met: enough to name it, order it and find it again.
// Shared by its subfolders; paths are made only for what is reported, as a
// deep tree's are long.
struct Node {
    std::shared_ptr<Node> parent;
    std::string name; // in its parent; for the root, the path the walk began with
    std::uint32_t position = 0;
    // Set by its listing thread before any subfolder is handed over.
    dev_t device = 0;
    ino_t inode = 0;
    std::weak_ptr<const OpenFolder> open;

    Node(std::shared_ptr<Node> parent, std::string name, std::uint32_t position)
        : parent(std::move(parent)), name(std::move(name)), position(position)
    {
    }
    Node(const Node &) = delete;
    Node &operator=(const Node &) = delete;
    // One level at a time: a deep tree's chain would overflow the stack.
    ~Node()
    {
        std::shared_ptr<Node> above = std::move(parent);
        while (above && above.use_count() == 1)
            above = std::move(above->parent);
    }

    fs::path path() const
    {
        std::vector<const Node *> chain;
        for (const Node *node = this; node; node = node->parent.get())
            chain.push_back(node);
        fs::path path;
        for (auto node = chain.rbegin(); node != chain.rend(); ++node)
            path /= (*node)->name;
        return path;
    }

    WalkOrder order() const
    {
        WalkOrder order;
        for (const Node *node = this; node; node = node->parent.get())
            order.push_back(node->position);
        std::reverse(order.begin(), order.end());
        return order;
    }
};

// A modification time as nanoseconds since the epoch.
std::int64_t nanoseconds(const timespec &time) { return std::int64_t(time.tv_sec) * 1'000'000'000 + time.tv_nsec; }

// The counts of a CaptureOne folder, added to by every thread that lists a
// folder inside it, and the newest modification time any of them saw.
struct Counts {
    std::atomic<std::int64_t> files{0}, items{0}, bytes{0};
    std::atomic<std::int64_t> newest{std::numeric_limits<std::int64_t>::min()};

    void addBytes(std::int64_t more)
    {
        std::int64_t seen = bytes.load();
        while (!bytes.compare_exchange_weak(seen, saturatingAdd(seen, more))) {
        }
    }
    void takeNewer(std::int64_t time)
    {
        std::int64_t seen = newest.load();
        while (time > seen && !newest.compare_exchange_weak(seen, time)) {
        }
    }
};

void takeNewer(SidecarItem &item, std::int64_t time)
{
    using Clock = std::chrono::system_clock;
    const auto since = std::chrono::duration_cast<Clock::duration>(std::chrono::nanoseconds(time));
    item.newestChange = std::max(item.newestChange, Clock::time_point(since));
}

// The newest change among the entries of the folder at path (relative to
// parent): a session still being worked on shows there, beside its
// CaptureOne folder, as much as in it.
void takeNewestBeside(SidecarItem &item, int parent, const fs::path &path)
{
    const int fd = ::openat(parent, path.empty() ? "." : path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    const std::unique_ptr<DIR, int (*)(DIR *)> dir(::fdopendir(fd), ::closedir);
    if (!dir) {
        ::close(fd);
        return;
    }
    struct stat info;
    while (const dirent *entry = ::readdir(dir.get())) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != ".." && ::fstatat(fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0)
            takeNewer(item, nanoseconds(info.st_mtim));
    }
}

// A folder waiting to be listed.
struct Task {
    std::shared_ptr<Node> node;
    // Its parent, open; null when closed to stay within keptLimit.
    std::shared_ptr<const OpenFolder> parent;
    std::shared_ptr<Counts> counts; // null outside CaptureOne folders
};

// Something the walk reports, and where it came in the walk: right after
// `at`'s own place, at `position` among its entries (afterEverything for
// the folder itself once all it holds is done).
template <typename T> struct Found {
    T value;
    std::shared_ptr<Node> at;
    std::uint32_t position;
    std::shared_ptr<Counts> counts = {};
};

// The entry's status, links not followed; false when it can't be had.
bool statusOf(int folder, const dirent &entry, struct stat &info)
{
    return ::fstatat(folder, entry.d_name, &info, AT_SYMLINK_NOFOLLOW) == 0;
}

// The entry's type as the listing gave it; a stat only where it did not.
// Links are not followed, so a link is never a directory.
bool isDirectory(int folder, const dirent &entry)
{
    if (entry.d_type != DT_UNKNOWN)
        return entry.d_type == DT_DIR;
    struct stat info;
    return statusOf(folder, entry, info) && S_ISDIR(info.st_mode);
}

// Whether the entry is a link to a folder, which the walk does not follow.
bool linksToFolder(int folder, const dirent &entry)
{
    struct stat info;
    const bool link = entry.d_type == DT_LNK
                      || (entry.d_type == DT_UNKNOWN && statusOf(folder, entry, info) && S_ISLNK(info.st_mode));
    return link && ::fstatat(folder, entry.d_name, &info, 0) == 0 && S_ISDIR(info.st_mode);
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
        item.byteSize = saturatingAdd(item.byteSize, std::int64_t(std::min<std::uint64_t>(entry.size, largestSize)));
    }
    item.itemCount = std::max<std::int64_t>(item.itemCount, 1);
    item.url = std::move(url);
    item.hasCounterpart = existsAt(parent, name.parent_path() / folderName);
    return item;
}

SidecarItem folderItem(int parent, const fs::path &name, fs::path url)
{
    SidecarItem item;
    item.kind = SidecarItem::Kind::folder;
    item.url = std::move(url);
    item.hasCounterpart = existsAt(parent, name.parent_path() / archiveName);
    takeNewestBeside(item, parent, name.parent_path());
    return item;
}

// A CaptureOne folder that a removal cut short took from its path: found
// only by the hidden folder it left.
SidecarItem outgoingItem(int parent, fs::path url)
{
    SidecarItem item;
    item.kind = SidecarItem::Kind::folder;
    item.url = std::move(url);
    item.onlyOutgoing = true;
    item.hasCounterpart = existsAt(parent, archiveName);
    return item;
}

// One walk on several threads, without recursion. Finds the items outside
// CaptureOne folders (hidden entries skipped) and counts everything inside
// them (hidden items too, links as links). Stops at once when cancelled;
// every folder it could not read is noted, never skipped in silence.
class Walk {
public:
    explicit Walk(std::stop_token stop) : stop_(stop), tasks_(stop) {}

    // Walks the folder at path (links followed for it alone); counts it
    // all into the item when given one.
    void run(const fs::path &path, std::optional<SidecarItem> item)
    {
        auto root = std::make_shared<Node>(nullptr, path.native(), 0);
        std::vector<Task> first{{root, nullptr, nullptr}};
        if (item) {
            first.front().counts = std::make_shared<Counts>();
            items_.push_back({std::move(*item), nullptr, 0, first.front().counts});
        }
        tasks_.push(first);
        tasks_.run(threadCount, [this](Task task) { list(std::move(task)); });
    }

    std::vector<SidecarItem> items() { return inWalkOrder(items_); }
    std::vector<Scanner::PassedOver> passedOver() { return inWalkOrder(passedOver_); }

private:
    void list(Task task)
    {
        Node &node = *task.node;
        const int fd = open(task);
        if (fd < 0) {
            passOver(task.node, errno);
            return;
        }
        const auto folder = std::make_shared<OpenFolder>(fd, openCount_);
        if (folder->error() != 0) {
            passOver(task.node, folder->error());
            return;
        }
        struct stat info;
        std::int64_t newest = std::numeric_limits<std::int64_t>::min();
        if (::fstat(folder->fd(), &info) == 0) {
            node.device = info.st_dev;
            node.inode = info.st_ino;
            // A folder's own time changes as entries come and go in it.
            newest = nanoseconds(info.st_mtim);
        }
        node.open = folder;
        task.parent.reset();

        std::int64_t files = 0, items = 0, bytes = 0;
        std::vector<Task> subfolders;
        std::vector<std::string> outgoing; // hidden folders on their way out, here
        std::vector<std::size_t> itemsHere; // where this folder's items are in items_
        std::uint32_t position = 0;
        while (!stop_.stop_requested()) {
            const dirent *entry = folder->next();
            if (!entry)
                break;
            ++position;
            const auto subfolder = [&](std::shared_ptr<Counts> counts) {
                // The open folder serves its subfolders while few are kept.
                subfolders.push_back({std::make_shared<Node>(task.node, entry->d_name, position),
                                      openCount_ <= keptLimit ? folder : nullptr, std::move(counts)});
                if (subfolders.size() >= handOverBatch)
                    tasks_.push(subfolders);
            };
            if (task.counts) {
                ++items;
                // The listing's type spares a stat per folder.
                const bool listedFolder = entry->d_type == DT_DIR;
                const bool known = !listedFolder && statusOf(folder->fd(), *entry, info);
                if (listedFolder || (known && S_ISDIR(info.st_mode))) {
                    subfolder(task.counts);
                    continue;
                }
                ++files;
                if (known) {
                    bytes = saturatingAdd(bytes, info.st_size);
                    newest = std::max(newest, nanoseconds(info.st_mtim));
                }
                continue;
            }
            const std::string_view name = entry->d_name;
            if (name.starts_with('.')) {
                if (Leftovers::isOutgoing(name) && isDirectory(folder->fd(), *entry)) {
                    outgoing.emplace_back(name);
                    struct stat folderThere;
                    const bool folderGone =
                        ::fstatat(folder->fd(), folderName.data(), &folderThere, AT_SYMLINK_NOFOLLOW) != 0;
                    // The first of them stands for the folder they were, counted from it.
                    if (folderGone && outgoing.size() == 1) {
                        const auto counts = std::make_shared<Counts>();
                        itemsHere.push_back(report(
                            items_, {outgoingItem(folder->fd(), node.path() / folderName), task.node, position, counts}));
                        subfolder(counts);
                    }
                }
                continue;
            }
            const bool directory = isDirectory(folder->fd(), *entry);
            if (directory && name == folderName) {
                const auto counts = std::make_shared<Counts>();
                itemsHere.push_back(report(
                    items_, {folderItem(folder->fd(), entry->d_name, node.path() / name), task.node, position, counts}));
                subfolder(counts);
            } else if (!directory && name == archiveName) {
                itemsHere.push_back(report(
                    items_, {measureArchive(folder->fd(), entry->d_name, node.path() / name), task.node, position}));
            } else if (directory) {
                subfolder(nullptr);
            } else if (linksToFolder(folder->fd(), *entry)) {
                report(passedOver_, {{node.path() / name, Scanner::PassedOver::Why::link}, task.node, position});
            }
        }
        if (task.counts) {
            task.counts->files += files;
            task.counts->items += items;
            task.counts->addBytes(bytes);
            task.counts->takeNewer(newest);
        }
        if (!outgoing.empty()) {
            const std::lock_guard lock(foundMutex_);
            for (const std::size_t at : itemsHere)
                items_[at].value.outgoing = outgoing;
        }
        tasks_.push(subfolders);
        if (folder->error() != 0)
            passOver(task.node, folder->error());
    }

    // Opens the task's folder through its parent, or, where that was closed,
    // through the parent found again. Returns -1 with errno set.
    int open(const Task &task)
    {
        const Node &node = *task.node;
        constexpr int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
        if (!node.parent)
            return ::openat(AT_FDCWD, node.name.c_str(), flags); // the folder chosen: a link is followed
        if (task.parent)
            return ::openat(task.parent->fd(), node.name.c_str(), flags | O_NOFOLLOW);
        if (const std::shared_ptr<const OpenFolder> parent = node.parent->open.lock())
            return ::openat(parent->fd(), node.name.c_str(), flags | O_NOFOLLOW);
        const int parent = findAgain(*node.parent);
        if (parent < 0)
            return -1;
        const int fd = ::openat(parent, node.name.c_str(), flags | O_NOFOLLOW);
        const int error = errno;
        ::close(parent);
        errno = error;
        return fd;
    }

    // A handle on a folder listed before, found through its nearest ancestor
    // still open by its path beneath it, in one look-up that follows no link
    // and stays beneath (a few, where the path is longer than the system
    // takes). Each folder it ends on must be the one listed: one moved or
    // swapped meanwhile is not walked in its place. -1 with errno set.
    static int findAgain(const Node &folder)
    {
        std::vector<const Node *> down;
        std::shared_ptr<const OpenFolder> anchor;
        for (const Node *node = &folder; node && !(anchor = node->open.lock()); node = node->parent.get())
            down.push_back(node);
        int at = anchor ? anchor->fd() : AT_FDCWD;
        int held = -1;
        std::string path;
        for (auto step = down.rbegin(); step != down.rend(); ++step) {
            const Node &node = **step;
            path += (path.empty() ? "" : "/") + node.name;
            const auto next = std::next(step);
            if (node.parent && next != down.rend() && path.size() + (*next)->name.size() + 1 < PATH_MAX)
                continue;
            // The folder chosen is opened as it was, a link followed.
            open_how how{};
            how.flags = O_PATH | O_DIRECTORY | O_CLOEXEC;
            how.resolve = node.parent ? RESOLVE_NO_SYMLINKS | RESOLVE_BENEATH : 0;
            const int found = int(::syscall(SYS_openat2, at, path.c_str(), &how, sizeof how));
            struct stat info;
            const bool same =
                found >= 0 && ::fstat(found, &info) == 0 && info.st_dev == node.device && info.st_ino == node.inode;
            const int error = found < 0 ? errno : ESTALE;
            if (held >= 0)
                ::close(held);
            if (!same) {
                if (found >= 0)
                    ::close(found);
                errno = error;
                return -1;
            }
            at = held = found;
            path.clear();
        }
        return held >= 0 ? held : ::fcntl(at, F_DUPFD_CLOEXEC, 0);
    }

    // One that vanished or stopped being a folder since it was listed was
    // not there to read.
    void passOver(const std::shared_ptr<Node> &node, int error)
    {
        if (error != ENOENT && error != ENOTDIR && error != ELOOP)
            report(passedOver_, {{node->path(), Scanner::PassedOver::Why::unreadable, error}, node, afterEverything});
    }

    // Returns where in the list it went.
    template <typename T> std::size_t report(std::vector<Found<T>> &list, Found<T> found)
    {
        const std::lock_guard lock(foundMutex_);
        list.push_back(std::move(found));
        return list.size() - 1;
    }

    template <typename T> static std::vector<T> inWalkOrder(std::vector<Found<T>> &found)
    {
        std::vector<std::pair<WalkOrder, std::size_t>> orders;
        orders.reserve(found.size());
        for (std::size_t n = 0; n < found.size(); ++n) {
            WalkOrder order = found[n].at ? found[n].at->order() : WalkOrder{};
            order.push_back(found[n].position);
            orders.emplace_back(std::move(order), n);
        }
        std::sort(orders.begin(), orders.end());
        std::vector<T> values;
        values.reserve(found.size());
        for (const auto &[order, n] : orders)
            values.push_back(finished(found[n]));
        return values;
    }

    static SidecarItem finished(Found<SidecarItem> &found)
    {
        if (found.counts) {
            found.value.fileCount += found.counts->files;
            found.value.itemCount += found.counts->items;
            found.value.byteSize = saturatingAdd(found.value.byteSize, found.counts->bytes.load());
            if (found.counts->newest != std::numeric_limits<std::int64_t>::min())
                takeNewer(found.value, found.counts->newest);
        }
        return std::move(found.value);
    }
    static Scanner::PassedOver finished(Found<Scanner::PassedOver> &found) { return std::move(found.value); }

    std::stop_token stop_;
    TaskStack<Task> tasks_;
    std::atomic<long> openCount_{0};
    std::mutex foundMutex_;
    std::vector<Found<SidecarItem>> items_;
    std::vector<Found<Scanner::PassedOver>> passedOver_;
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

namespace Scanner {

std::vector<SidecarItem> scan(const fs::path &root, std::stop_token stop, std::vector<PassedOver> *passedOver)
{
    // "/a/CaptureOne/" names the folder CaptureOne as much as "/a/CaptureOne".
    const fs::path folder = root.has_filename() || !root.has_relative_path() ? root : root.parent_path();
    if (folder.filename() == archiveName) {
        if (passedOver)
            passedOver->clear();
        return {measureArchive(AT_FDCWD, folder, folder)};
    }
    const bool isItem = folder.filename() == folderName;
    Walk walk(stop);
    walk.run(folder, isItem ? std::optional(folderItem(AT_FDCWD, folder, folder)) : std::nullopt);
    // A cancelled search finds nothing; a folder chosen itself stays listed
    // with what was counted.
    if (!isItem && stop.stop_requested())
        return {};
    if (passedOver)
        *passedOver = inPathOrder(walk.passedOver(), &PassedOver::path);
    return inPathOrder(walk.items(), &SidecarItem::url);
}

} // namespace Scanner
