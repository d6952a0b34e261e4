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
constexpr std::string_view sessionEnding = ".cosessiondb"; // a Capture One session's database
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

// A time as nanoseconds since the epoch.
std::int64_t nanoseconds(const timespec &time) { return std::int64_t(time.tv_sec) * 1'000'000'000 + time.tv_nsec; }

constexpr std::int64_t never = std::numeric_limits<std::int64_t>::min();

// When an entry last changed: a restore puts the modification time back,
// never the change time.
std::int64_t changedAt(const struct stat &info)
{
    return std::max(nanoseconds(info.st_mtim), nanoseconds(info.st_ctim));
}

// The counts of a CaptureOne folder, added to by every thread that lists a
// folder inside it.
struct Counts {
    std::atomic<std::int64_t> files{0}, items{0}, bytes{0};

    void addBytes(std::int64_t more)
    {
        std::int64_t seen = bytes.load();
        while (!bytes.compare_exchange_weak(seen, saturatingAdd(seen, more))) {
        }
    }
};

// A folder whose whole tree tells whether a session in it is in use: one
// that holds a CaptureOne folder or a session database. Trees nest, and
// every folder listed in one adds its newest change to it and to those
// around it.
struct Tree {
    const std::shared_ptr<Tree> around;
    const bool session; // holds a session database
    std::atomic<std::int64_t> newest{never};

    Tree(std::shared_ptr<Tree> around, bool session) : around(std::move(around)), session(session) {}
};

// A time goes outwards only as far as it is newer: whoever set a newer one
// on a tree carries that outwards, so a deep nest costs no more than one.
void takeNewer(Tree *tree, std::int64_t time)
{
    for (; tree; tree = tree->around.get()) {
        std::int64_t seen = tree->newest.load();
        while (time > seen && !tree->newest.compare_exchange_weak(seen, time)) {
        }
        if (seen >= time)
            return;
    }
}

// The tree whose newest change counts for the CaptureOne folder in the
// folder that begins `own`: the nearest session around, else that folder's.
std::shared_ptr<Tree> sessionOf(const std::shared_ptr<Tree> &own)
{
    for (std::shared_ptr<Tree> tree = own; tree; tree = tree->around)
        if (tree->session)
            return tree;
    return own;
}

void takeNewer(SidecarItem &item, std::int64_t time)
{
    using Clock = std::chrono::system_clock;
    const auto since = std::chrono::duration_cast<Clock::duration>(std::chrono::nanoseconds(time));
    item.newestChange = std::max(item.newestChange, Clock::time_point(since));
}

// The newest change among a folder's entries, hidden ones too, in a listing
// of its own: only once its first listing has ended is a folder known to
// begin a tree.
std::int64_t newestEntry(int folder)
{
    std::int64_t newest = never;
    const int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return newest;
    const std::unique_ptr<DIR, int (*)(DIR *)> dir(::fdopendir(fd), ::closedir);
    if (!dir) {
        ::close(fd);
        return newest;
    }
    struct stat info;
    while (const dirent *entry = ::readdir(dir.get())) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != ".." && ::fstatat(fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0)
            newest = std::max(newest, changedAt(info));
    }
    return newest;
}

// A folder waiting to be listed.
struct Task {
    std::shared_ptr<Node> node;
    // Its parent, open; null when closed to stay within keptLimit.
    std::shared_ptr<const OpenFolder> parent;
    std::shared_ptr<Counts> counts; // null outside CaptureOne folders
    std::shared_ptr<Tree> tree; // the innermost tree around it, if any
    // Walked for its times alone: the folder that holds a CaptureOne folder
    // chosen itself, and all in it.
    bool timesOnly = false;
};

// Something the walk reports, and where it came in the walk: right after
// `at`'s own place, at `position` among its entries (afterEverything for
// the folder itself once all it holds is done).
template <typename T> struct Found {
    T value;
    std::shared_ptr<Node> at;
    std::uint32_t position;
    std::shared_ptr<Counts> counts = {};
    std::shared_ptr<Tree> tree = {}; // whose newest change is the item's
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
        item.byteSize = saturatingAdd(item.byteSize, std::int64_t(std::min<std::uint64_t>(entry.size, largestSize)));
    }
    item.itemCount = std::max<std::int64_t>(item.itemCount, 1);
    item.path = std::move(path);
    item.hasCounterpart = existsAt(parent, name.parent_path() / folderName);
    return item;
}

SidecarItem folderItem(int parent, const fs::path &name, fs::path path)
{
    SidecarItem item;
    item.kind = SidecarItem::Kind::folder;
    item.path = std::move(path);
    item.hasCounterpart = existsAt(parent, name.parent_path() / archiveName);
    return item;
}

// A CaptureOne folder that a removal cut short took from its path: found
// only by the hidden folder it left.
SidecarItem outgoingItem(int parent, fs::path path)
{
    SidecarItem item;
    item.kind = SidecarItem::Kind::folder;
    item.path = std::move(path);
    item.onlyOutgoing = true;
    item.hasCounterpart = existsAt(parent, archiveName);
    return item;
}

// One walk on several threads, without recursion. Finds the items outside
// CaptureOne folders (hidden entries skipped) and counts everything inside
// them (hidden items too, links as links); takes the times of every entry in
// a tree. Stops at once when cancelled; every folder it could not read is
// noted, never skipped in silence.
class Walk {
public:
    Walk(std::stop_token stop, Scanner::Progress *progress) : stop_(stop), progress_(progress), tasks_(stop) {}

    // Walks the folder at path (links followed for it alone). When given an
    // item, counts it all into the item, whose session is the folder that
    // holds it, walked beside it for its times.
    void run(const fs::path &path, std::optional<SidecarItem> item)
    {
        std::vector<Task> first{{std::make_shared<Node>(nullptr, path.native(), 0), nullptr, nullptr, nullptr, false}};
        if (item) {
            const auto tree = std::make_shared<Tree>(nullptr, false);
            first.front().counts = std::make_shared<Counts>();
            first.front().tree = tree;
            items_.push_back({std::move(*item), nullptr, 0, first.front().counts, tree});
            const fs::path holder = path.has_parent_path() ? path.parent_path() : fs::path(".");
            first.push_back({std::make_shared<Node>(nullptr, holder.native(), 0), nullptr, nullptr, tree, true});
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
            passOver(task, errno);
            return;
        }
        const auto folder = std::make_shared<OpenFolder>(fd, openCount_);
        if (folder->error() != 0) {
            passOver(task, folder->error());
            return;
        }
        struct stat info;
        std::int64_t newest = never;
        if (::fstat(folder->fd(), &info) == 0) {
            node.device = info.st_dev;
            node.inode = info.st_ino;
            // A folder's own times change as entries come and go in it.
            newest = changedAt(info);
        }
        node.open = folder;
        task.parent.reset();
        if (progress_ && !task.timesOnly)
            progress_->folders.fetch_add(1, std::memory_order_relaxed);
        if (task.counts || task.timesOnly)
            measure(task, folder, newest);
        else
            find(task, folder, newest);
        if (folder->error() != 0)
            passOver(task, folder->error());
    }

    // Counts and times everything in a folder inside a CaptureOne folder, or
    // only times it where walked for its times alone.
    void measure(const Task &task, const std::shared_ptr<OpenFolder> &folder, std::int64_t newest)
    {
        std::int64_t files = 0, items = 0, bytes = 0;
        std::vector<Task> subfolders;
        std::uint32_t position = 0;
        struct stat info;
        while (!stop_.stop_requested()) {
            const dirent *entry = folder->next();
            if (!entry)
                break;
            ++position;
            ++items;
            // The listing's type spares a stat per folder.
            const bool listedFolder = entry->d_type == DT_DIR;
            const bool known = !listedFolder && statusOf(folder->fd(), *entry, info);
            if (listedFolder || (known && S_ISDIR(info.st_mode))) {
                // A CaptureOne folder chosen itself is walked as the item.
                if (!task.timesOnly || task.node->parent || entry->d_name != folderName) {
                    subfolders.push_back(subfolder(task, folder, entry->d_name, position));
                    if (subfolders.size() >= handOverBatch)
                        tasks_.push(subfolders);
                }
                continue;
            }
            ++files;
            if (known) {
                bytes = saturatingAdd(bytes, info.st_size);
                newest = std::max(newest, changedAt(info));
            }
        }
        if (task.counts) {
            task.counts->files += files;
            task.counts->items += items;
            task.counts->addBytes(bytes);
        }
        takeNewer(task.tree.get(), newest);
        tasks_.push(subfolders);
    }

    // Finds the items in a folder outside CaptureOne folders. Its subfolders
    // wait for the end of its listing: only then is it known whether the
    // folder begins a tree of its own.
    void find(const Task &task, const std::shared_ptr<OpenFolder> &folder, std::int64_t newest)
    {
        const Node &node = *task.node;
        // Inside a tree every entry's time counts; a folder's own comes from
        // its listing.
        const bool timed = task.tree != nullptr;
        bool holdsSession = false;
        std::optional<std::uint32_t> sidecarAt;
        std::optional<Found<SidecarItem>> archive;
        std::vector<std::string> outgoing; // hidden folders a removal cut short left here
        std::optional<std::uint32_t> outgoingAt; // the first of them
        std::vector<Task> subfolders;
        std::uint32_t position = 0;
        struct stat info;
        while (!stop_.stop_requested()) {
            const dirent *entry = folder->next();
            if (!entry)
                break;
            ++position;
            const std::string_view name = entry->d_name;
            const bool hidden = name.starts_with('.');
            const bool directory = !hidden && isDirectory(folder->fd(), *entry);
            if (timed && !directory && statusOf(folder->fd(), *entry, info))
                newest = std::max(newest, changedAt(info));
            if (hidden) {
                if (Leftovers::isOutgoing(name) && isDirectory(folder->fd(), *entry)) {
                    outgoing.emplace_back(name);
                    outgoingAt = outgoingAt.value_or(position);
                }
                continue;
            }
            holdsSession = holdsSession || name.ends_with(sessionEnding);
            if (directory && name == folderName) {
                sidecarAt = position;
            } else if (!directory && name == archiveName) {
                archive = {measureArchive(folder->fd(), entry->d_name, node.path() / name), task.node, position};
            } else if (directory) {
                subfolders.push_back(subfolder(task, folder, entry->d_name, position));
            } else if (linksToFolder(folder->fd(), *entry)) {
                report(passedOver_, {{node.path() / name, Scanner::PassedOver::Why::link}, task.node, position});
            }
        }
        std::shared_ptr<Tree> tree = task.tree;
        if (sidecarAt || holdsSession) {
            if (!timed)
                newest = std::max(newest, newestEntry(folder->fd()));
            tree = std::make_shared<Tree>(std::move(tree), holdsSession);
        }
        takeNewer(tree.get(), newest);
        for (Task &waiting : subfolders)
            waiting.tree = tree;
        if (archive) {
            archive->value.outgoing = outgoing;
            report(items_, std::move(*archive));
        }
        struct stat folderThere;
        if (sidecarAt) {
            Task sidecar = subfolder(task, folder, std::string(folderName), *sidecarAt);
            sidecar.counts = std::make_shared<Counts>();
            sidecar.tree = tree;
            SidecarItem item = folderItem(folder->fd(), folderName, node.path() / folderName);
            item.outgoing = outgoing;
            report(items_, {std::move(item), task.node, *sidecarAt, sidecar.counts, sessionOf(tree)});
            subfolders.push_back(std::move(sidecar));
        } else if (outgoingAt
                   && ::fstatat(folder->fd(), folderName.data(), &folderThere, AT_SYMLINK_NOFOLLOW) != 0) {
            // The first left behind stands for the folder it was, counted from it.
            Task left = subfolder(task, folder, outgoing.front(), *outgoingAt);
            left.counts = std::make_shared<Counts>();
            left.tree = tree;
            SidecarItem item = outgoingItem(folder->fd(), node.path() / folderName);
            item.outgoing = outgoing;
            report(items_, {std::move(item), task.node, *outgoingAt, left.counts, sessionOf(tree)});
            subfolders.push_back(std::move(left));
        }
        tasks_.push(subfolders);
    }

    // A subfolder of the task's folder, to be listed as the task is. The open
    // folder serves its subfolders while few are kept.
    Task subfolder(const Task &task, const std::shared_ptr<OpenFolder> &folder, std::string name,
                   std::uint32_t position) const
    {
        return {std::make_shared<Node>(task.node, std::move(name), position),
                openCount_ <= keptLimit ? folder : nullptr, task.counts, task.tree, task.timesOnly};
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
    // not there to read. One walked for its times alone lies outside the
    // folder chosen.
    void passOver(const Task &task, int error)
    {
        if (!task.timesOnly && error != ENOENT && error != ENOTDIR && error != ELOOP)
            report(passedOver_,
                   {{task.node->path(), Scanner::PassedOver::Why::unreadable, error}, task.node, afterEverything});
    }

    template <typename T> void report(std::vector<Found<T>> &list, Found<T> found)
    {
        const std::lock_guard lock(foundMutex_);
        list.push_back(std::move(found));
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
        }
        if (found.tree && found.tree->newest != never)
            takeNewer(found.value, found.tree->newest);
        return std::move(found.value);
    }
    static Scanner::PassedOver finished(Found<Scanner::PassedOver> &found) { return std::move(found.value); }

    std::stop_token stop_;
    Scanner::Progress *progress_;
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

std::vector<SidecarItem> scan(const fs::path &root, std::stop_token stop, std::vector<PassedOver> *passedOver,
                              Progress *progress)
{
    // "/a/CaptureOne/" names the folder CaptureOne as much as "/a/CaptureOne".
    const fs::path folder = root.has_filename() || !root.has_relative_path() ? root : root.parent_path();
    // What vanishes while walked was merely not found; the folder chosen not
    // being there, or being a file, the user must learn of.
    struct stat status;
    int rootError = ::stat(folder.c_str(), &status) != 0 ? errno : 0;
    if (!rootError && !S_ISDIR(status.st_mode) && folder.filename() != archiveName)
        rootError = ENOTDIR;
    if (rootError) {
        if (passedOver)
            *passedOver = {{folder, PassedOver::Why::unreadable, rootError}};
        return {};
    }
    if (folder.filename() == archiveName) {
        if (passedOver)
            passedOver->clear();
        return {measureArchive(AT_FDCWD, folder, folder)};
    }
    const bool isItem = folder.filename() == folderName;
    Walk walk(stop, progress);
    walk.run(folder, isItem ? std::optional(folderItem(AT_FDCWD, folder, folder)) : std::nullopt);
    // A cancelled search finds nothing; a folder chosen itself stays listed
    // with what was counted.
    if (!isItem && stop.stop_requested())
        return {};
    if (passedOver)
        *passedOver = inPathOrder(walk.passedOver(), &PassedOver::path);
    return inPathOrder(walk.items(), &SidecarItem::path);
}

} // namespace Scanner
