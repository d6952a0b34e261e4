/*
 * Checks Scanner::scan against real trees on disk. A test lays a small tree in a temporary folder,
 * scans it, turns the items and the passed-over folders into short text lines and compares those
 * with the expected lists, so order counts as much as content. Larger trees probe change times,
 * permissions, depth, low open-file limits and cancelling. For cancelling, an inotify watch counts
 * the folders opened and asks for the stop while the scan runs on an idle-priority thread. Tests
 * share no state: each has its own Scratch, which has to outlive whatever is mounted or guarded
 * inside it.
 */
#include "ScratchVolume.h"
#include "TestMain.h"
#include "Unprivileged.h"
#include "engine/Scanner.h"

#include <QProcess>
#include <QScopeGuard>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <latch>
#include <string>
#include <thread>

#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A temporary folder removed byte for byte: QTemporaryDir leaves names that
// are not UTF-8 behind.
class Scratch {
    // Declared before base, whose initializer reads its path: members are initialized in the order
    // of declaration.
    QTemporaryDir dir_;

public:
    const fs::path base = dir_.path().toStdString();
    ~Scratch()
    {
        // Taking an error_code keeps remove_all from throwing a filesystem error out of the
        // destructor, which would end the program. It runs before dir_ is destroyed, so
        // QTemporaryDir then finds nothing left to remove.
        std::error_code ignored;
        fs::remove_all(base, ignored);
    }
};

// Lays out a tree beneath base, one line per item: "dir/" a folder,
// "file=N" a file of N bytes, "pipe=fifo" a named pipe, "link->target" a
// symbolic link. Missing parent folders are made on the way.
void lay(const fs::path &base, const QByteArrayList &lines)
{
    for (const QByteArray &line : lines) {
        // Tested first, so a line with an arrow is a link even if its target ends in a slash or
        // holds an equals sign.
        if (const qsizetype arrow = line.indexOf("->"); arrow >= 0) {
            const fs::path link = base / line.left(arrow).toStdString();
            fs::create_directories(link.parent_path());
            // The target is stored as written and is resolved from the link's own folder:
            // "r/CaptureOne->../o" points at o beside r. It need not exist, which is how the
            // dangling links are made.
            fs::create_symlink(line.mid(arrow + 2).toStdString(), link);
        } else if (line.endsWith('/')) {
            fs::create_directories(base / line.toStdString());
        } else {
            // The last equals sign splits the line, so a file name may contain others.
            const qsizetype equals = line.lastIndexOf('=');
            const fs::path file = base / line.left(equals).toStdString();
            fs::create_directories(file.parent_path());
            if (line.mid(equals + 1) == "fifo")
                QVERIFY(::mkfifo(file.c_str(), 0644) == 0);
            else
                std::ofstream(file) << std::string(line.mid(equals + 1).toULongLong(), 'x');
        }
    }
}

// "{path relative to base} {kind} {files}/{items}/{bytes}", " paired" when
// the counterpart exists, and " outgoing {n}" for the hidden folders a
// removal cut short left beside it (" only" when nothing else is there).
QByteArrayList describe(const std::vector<SidecarItem> &items, const fs::path &base)
{
    QByteArrayList list;
    // The items keep the scan's order, and the suffixes come in a fixed order, so comparing two
    // lists checks the sorting too. A folder holding one 1-byte file, with its zip beside it,
    // reads "r/s/CaptureOne folder 1/2/1 paired".
    for (const SidecarItem &item : items) {
        // lexically_relative works on the text of the path alone, so it also serves for items that
        // can't be reached, and native() keeps bytes that are not UTF-8.
        QByteArray line = QByteArray::fromStdString(item.path.lexically_relative(base).native());
        line += item.kind == SidecarItem::Kind::folder ? " folder " : " archive ";
        line += QByteArray::number(item.fileCount) + '/' + QByteArray::number(item.itemCount) + '/'
                + QByteArray::number(item.byteSize);
        if (item.hasCounterpart)
            line += " paired";
        if (!item.outgoing.empty())
            line += " outgoing " + QByteArray::number(qsizetype(item.outgoing.size()));
        if (item.onlyOutgoing)
            line += " only";
        list << line;
    }
    return list;
}

// "{path relative to base}: {the system's error}" or ": link".
QByteArrayList describe(const std::vector<Scanner::PassedOver> &passedOver, const fs::path &base)
{
    QByteArrayList list;
    // The error number is read only when the reason isn't a link. strerror's words follow the
    // process's locale, and the expected rows hold the English ones.
    for (const Scanner::PassedOver &passed : passedOver)
        list << QByteArray::fromStdString(passed.path.lexically_relative(base).native()) + ": "
                    + (passed.why == Scanner::PassedOver::Why::link ? QByteArray("link")
                                                                    : QByteArray(std::strerror(passed.error)));
    return list;
}

// A zip made by the real zip tool in folder from the listed members.
void zip(const fs::path &folder, const QString &zipName, const QStringList &members)
{
    QProcess tool;
    // Run from inside folder so that the members are stored under short names such as
    // "CaptureOne/f.txt". A relative zipName is resolved from there as well.
    tool.setWorkingDirectory(QString::fromStdString(folder.native()));
    tool.start("/usr/bin/zip", QStringList{"-r", "-q", zipName} + members);
    // False when the tool can't be started or outlasts Qt's default wait of 30 seconds; only after
    // this does the exit code mean anything.
    QVERIFY(tool.waitForFinished());
    QCOMPARE(tool.exitCode(), 0);
}

// Requests stop once the walk has opened `after` of the folders given, and
// counts what it opened after that.
class OpenWatch {
public:
    // It polls rather than sleeps: a thread woken for each open comes too
    // late behind a walk on several threads.
    OpenWatch(const std::vector<fs::path> &folders, int after)
        : fd_(::inotify_init1(IN_CLOEXEC | IN_NONBLOCK)), after_(after)
    {
        // A watch on a folder reports opens of the folder itself and of the entries directly in
        // it, but not of anything deeper. With base/0 watched, opening base/0 and
        // base/0/CaptureOne both count, opening sub does not.
        for (const fs::path &folder : folders)
            ::inotify_add_watch(fd_, folder.c_str(), IN_OPEN);
        // Holds the constructor until the thread is running, so that a scan started right after it
        // doesn't get ahead of the watch.
        std::latch watching(1);
        watcher_ = std::thread([this, &watching] {
            watching.count_down();
            // EAGAIN only means that no event is waiting, so the loop goes round again; another
            // error ends it and asks for the stop at once. The folders watched must yield at least
            // `after` opens, or the loop never ends and joining the thread waits forever.
            for (int more; opened_ < after_ && ((more = readEvents()) >= 0 || errno == EAGAIN);)
                opened_ += std::max(more, 0);
            // One read can bring several events, so the count may overshoot: 9 seen and 3 more
            // make 12 with `after` at 10. The count reached is what later opens are measured from,
            // and it is taken before the stop is requested.
            atStop_ = opened_;
            source_.request_stop();
        });
        watching.wait();
    }
    ~OpenWatch()
    {
        // False once openedAfterStop has joined the thread. Destroying a std::thread that is still
        // joinable would end the program, and the descriptor may be closed only when the thread
        // has stopped reading it.
        if (watcher_.joinable())
            watcher_.join();
        ::close(fd_);
    }

    std::stop_token token() const { return source_.get_token(); }

    // The opens seen after the stop was asked for, once the scan has
    // returned: at most the one each thread of the walk was making.
    int openedAfterStop()
    {
        // The counters are plain ints written by the watcher, so they may be read here only after
        // the join. A second call would throw, as the thread is then no longer joinable: call this
        // once.
        watcher_.join();
        // Collects what the watcher left unread when it stopped; the descriptor doesn't block, so
        // an empty queue gives -1 and ends the loop.
        for (int more; (more = readEvents()) > 0;)
            opened_ += more;
        return opened_ - atStop_;
    }

private:
    // The number of events read, -1 when none can be.
    int readEvents()
    {
        // Aligned because the bytes are read in place as inotify_event. The kernel hands over
        // whole events only, so none is split between two reads.
        alignas(inotify_event) char buffer[64 * 1024];
        const ssize_t size = ::read(fd_, buffer, sizeof buffer);
        if (size < 0)
            return -1;
        int count = 0;
        // Events vary in length: a header, then len bytes of name. An event for the watched folder
        // itself has no name and a len of 0, so the step has to be worked out for each one.
        for (ssize_t at = 0; at < size; at += ssize_t(sizeof(inotify_event) + ((inotify_event *)(buffer + at))->len))
            ++count;
        return count;
    }

    int fd_;
    int after_;
    int opened_ = 0;
    int atStop_ = 0;
    // Shared with the tokens handed out: a request made by the watcher thread is seen by the scan
    // through its token.
    std::stop_source source_;
    std::thread watcher_;
};

// A scan whose threads run only where a processor is otherwise idle, so
// that the watch, busy the while, sees each open as it comes and asks to
// stop in time, however few the cores and whatever else the machine runs.
std::vector<SidecarItem> scanBehindTheWatch(const fs::path &root, std::stop_token stop)
{
    std::vector<SidecarItem> items;
    // A thread of its own, because the scheduling policy belongs to a thread and is inherited by
    // those it starts. The calling test keeps its usual policy, and the join makes items safe to
    // read.
    std::thread([&] {
        // Zero priority, the one value SCHED_IDLE accepts.
        const sched_param idle{};
        ::pthread_setschedparam(::pthread_self(), SCHED_IDLE, &idle); // the walk's threads take it on
        items = Scanner::scan(root, stop);
    }).join();
    return items;
}

// folders folders of files files each, as base/{n}/CaptureOne/sub; returns
// every tenth base/{n}, to be watched (each watch costs a moment on removal).
std::vector<fs::path> layBigTree(const fs::path &base, int folders, int files)
{
    std::vector<fs::path> watched;
    for (int n = 0; n < folders; ++n) {
        const fs::path sub = base / std::to_string(n) / "CaptureOne" / "sub";
        fs::create_directories(sub);
        for (int f = 0; f < files; ++f)
            std::ofstream(sub / std::to_string(f)) << "x";
        // With 200 folders this picks 0, 10, 20 up to 190, so 20 are watched.
        if (n % 10 == 0)
            watched.push_back(base / std::to_string(n));
    }
    return watched;
}

// A scan with at most openFiles files open at once (0: the usual limit).
std::vector<SidecarItem> scanWithOpenFiles(const fs::path &root, int openFiles,
                                           std::vector<Scanner::PassedOver> &passedOver)
{
    rlimit before{};
    ::getrlimit(RLIMIT_NOFILE, &before);
    // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise the
    // soft one again afterwards without privileges.
    rlimit limited = before;
    if (openFiles > 0)
        limited.rlim_cur = rlim_t(openFiles);
    // qFatal, as QVERIFY returns without a value and can't be used in a function that has to
    // return one.
    if (::setrlimit(RLIMIT_NOFILE, &limited) != 0)
        qFatal("can't set the open-file limit");
    // The limit holds for the whole process, so it is put back straight after the scan, before the
    // results are compared and the temporary tree is removed.
    std::vector<SidecarItem> items = Scanner::scan(root, {}, &passedOver);
    ::setrlimit(RLIMIT_NOFILE, &before);
    return items;
}

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills the table for the
// slot of the same name without it, which then runs once for each row.
class ScannerTest : public QObject {
    Q_OBJECT
private slots:
    void scan_data()
    {
        // lines is the tree for lay, root the path to scan relative to the temporary folder, and
        // found the items in the form describe gives them, in the order the scan must return them.
        QTest::addColumn<QByteArrayList>("lines");
        QTest::addColumn<QByteArray>("root");
        QTest::addColumn<QByteArrayList>("found");

        // The folder itself counts as an item, so an empty one has 0 files, 1 item and 0 bytes.
        QTest::newRow("empty folder") << QByteArrayList{"r/CaptureOne/"} << QByteArray("r")
                                      << QByteArrayList{"r/CaptureOne folder 0/1/0"};
        // Two files; four items, being CaptureOne, a, b.txt and .DS_Store; and 5 + 6148 = 6153
        // bytes.
        QTest::newRow("hidden items counted inside")
            << QByteArrayList{"r/CaptureOne/a/b.txt=5", "r/CaptureOne/.DS_Store=6148"} << QByteArray("r")
            << QByteArrayList{"r/CaptureOne folder 2/4/6153"};
        // The zip here is seven letters x, not a real archive, so it has no index to count from
        // and reads 0/1/0.
        QTest::newRow("folder and zip side by side")
            << QByteArrayList{"r/s/CaptureOne.zip=7", "r/s/CaptureOne/x=1"} << QByteArray("r")
            << QByteArrayList{"r/s/CaptureOne folder 1/2/1 paired", "r/s/CaptureOne.zip archive 0/1/0 paired"};
        // The inner folder and zip give no items of their own but are counted in the outer one:
        // files x and CaptureOne.zip, items those two plus both folders, 1 + 3 bytes.
        QTest::newRow("nested items left to the outer folder")
            << QByteArrayList{"r/CaptureOne/CaptureOne/x=1", "r/CaptureOne/CaptureOne.zip=3"} << QByteArray("r")
            << QByteArrayList{"r/CaptureOne folder 2/4/4"};
        QTest::newRow("inside a hidden folder")
            << QByteArrayList{"r/.shoot/CaptureOne/x=1", "r/.shoot/CaptureOne.zip=3"} << QByteArray("r")
            << QByteArrayList{};
        QTest::newRow("work in progress")
            << QByteArrayList{"r/s/.CaptureOne-zip-0F4C2C3A-8F6B-4C59-9E0B-3F1D2A7C9B11.zip=9",
                              "r/s/.CaptureOne.zip-unzip-5B0D7A51-2C3E-4F8A-B6D1-9A8E7C6B5D40/CaptureOne/x=1"}
            << QByteArray("r") << QByteArrayList{};
        // A removal cut short leaves the folder hidden; a zip run settles it
        // through the folder's item, which stands for it when nothing else does.
        const QByteArray outgoing = "r/s/.CaptureOne-remove-0F4C2C3A-8F6B-4C59-9E0B-3F1D2A7C9B11";
        // No r/s/CaptureOne exists, yet an item bears its path. Its counts come from the hidden
        // folder: that folder, Cache and x make 3 items. It is paired because the zip is there,
        // while the zip is not, because the folder isn't.
        QTest::newRow("a removal cut short, its zip beside")
            << QByteArrayList{"r/s/CaptureOne.zip=7", outgoing + "/Cache/x=1"} << QByteArray("r")
            << QByteArrayList{"r/s/CaptureOne folder 1/3/1 paired outgoing 1 only",
                              "r/s/CaptureOne.zip archive 0/1/0 outgoing 1"};
        // Only the new folder is counted, CaptureOne and y with 2 bytes; the hidden folder's x
        // adds nothing but the outgoing mark.
        QTest::newRow("a removal cut short, a new folder in its place")
            << QByteArrayList{"r/s/CaptureOne/y=2", outgoing + "/x=1"} << QByteArray("r")
            << QByteArrayList{"r/s/CaptureOne folder 1/2/2 outgoing 1"};
        // The first has its identifier in lower case; the second has the right name, its last 36
        // characters taken from outgoing, but is a file and not a folder.
        QTest::newRow("not quite our name")
            << QByteArrayList{"r/s/.CaptureOne-remove-0f4c2c3a-8f6b-4c59-9e0b-3f1d2a7c9b11/x=1",
                              "r/s/.CaptureOne-remove-" + outgoing.right(36) + "=1"}
            << QByteArray("r") << QByteArrayList{};
        // Names match by exact case and in full, and CaptureOne has to be a folder. A folder
        // called CaptureOne.zip met on the walk is no archive but is entered like any other, so
        // the CaptureOne inside it is found.
        QTest::newRow("names that do not match")
            << QByteArrayList{"r/captureone/x=1", "r/f/CaptureOne=3", "r/CAPTUREONE.ZIP=4", "r/CaptureOne.zip.bak=1",
                              "r/CaptureOne.zip/CaptureOne/x=2"}
            << QByteArray("r") << QByteArrayList{"r/CaptureOne.zip/CaptureOne folder 1/2/2"};
        // The byte count is that of the contents listed in the index, not the size of the zip, so
        // 100 bytes without an index give 0.
        QTest::newRow("not a zip") << QByteArrayList{"r/CaptureOne.zip=100"} << QByteArray("r")
                                   << QByteArrayList{"r/CaptureOne.zip archive 0/1/0"};
        // Opening a pipe for reading normally blocks until someone writes to it, so a scan that
        // did so here would hang.
        QTest::newRow("a pipe named CaptureOne.zip is not waited on")
            << QByteArrayList{"r/CaptureOne.zip=fifo"} << QByteArray("r")
            << QByteArrayList{"r/CaptureOne.zip archive 0/1/0"};
        QTest::newRow("a pipe inside counts as an empty file")
            << QByteArrayList{"r/CaptureOne/p=fifo"} << QByteArray("r") << QByteArrayList{"r/CaptureOne folder 1/2/0"};
        // Numbers compare by value and case is ignored, giving 2, 3, 10. Plain byte order would
        // put "Shoot 10" first and "shoot 3" last.
        QTest::newRow("Finder-like order")
            << QByteArrayList{"r/Shoot 10/CaptureOne/", "r/Shoot 2/CaptureOne/", "r/shoot 3/CaptureOne.zip=1"}
            << QByteArray("r")
            << QByteArrayList{"r/Shoot 2/CaptureOne folder 0/1/0", "r/shoot 3/CaptureOne.zip archive 0/1/0",
                              "r/Shoot 10/CaptureOne folder 0/1/0"};
        // A lone byte E9 is not valid UTF-8, so converting the path to a QString and back would
        // change it.
        QTest::newRow("names that are not UTF-8 kept byte for byte")
            << QByteArrayList{"r/caf\xe9/CaptureOne/", "r/cafe/CaptureOne/"} << QByteArray("r")
            << QByteArrayList{"r/cafe/CaptureOne folder 0/1/0", "r/caf\xe9/CaptureOne folder 0/1/0"};

        // Links are never followed.
        QTest::newRow("link named CaptureOne to a folder")
            << QByteArrayList{"o/x=1", "r/CaptureOne->../o"} << QByteArray("r") << QByteArrayList{};
        QTest::newRow("link to a folder holding a CaptureOne")
            << QByteArrayList{"o/CaptureOne/x=1", "r/shoot->../o"} << QByteArray("r") << QByteArrayList{};
        // The 7 bytes are the length of the link's text, "../../o"; the 1000 bytes of the file in
        // o stay out of the sum.
        QTest::newRow("link inside counts as one file of its own size")
            << QByteArrayList{"o/x=1000", "r/CaptureOne/l->../../o"} << QByteArray("r")
            << QByteArrayList{"r/CaptureOne folder 1/2/7"};
        // The link gives no item of its own, but the check for a counterpart does follow it; the
        // next row shows that it then needs a folder at the other end.
        QTest::newRow("link to a folder is a counterpart")
            << QByteArrayList{"o/", "r/CaptureOne->../o", "r/CaptureOne.zip=1"} << QByteArray("r")
            << QByteArrayList{"r/CaptureOne.zip archive 0/1/0 paired"};
        QTest::newRow("dangling link is no counterpart")
            << QByteArrayList{"r/CaptureOne->missing", "r/CaptureOne.zip=1"} << QByteArray("r")
            << QByteArrayList{"r/CaptureOne.zip archive 0/1/0"};
        // Unlike a real folder of that name, a link is listed as an archive, and what it points to
        // is not entered.
        QTest::newRow("link named CaptureOne.zip to a folder")
            << QByteArrayList{"o/", "r/CaptureOne.zip->../o"} << QByteArray("r")
            << QByteArrayList{"r/CaptureOne.zip archive 0/1/0"};

        // A root with one of the two names is the one item, by its name alone.
        QTest::newRow("root named CaptureOne")
            << QByteArrayList{"CaptureOne/CaptureOne/x=1", "CaptureOne/.h=2", "CaptureOne/Shoot/CaptureOne.zip=4"}
            << QByteArray("CaptureOne") << QByteArrayList{"CaptureOne folder 3/6/7"};
        // The slash must not end up in the item's path: describe would keep it and the line would
        // read "CaptureOne/ folder".
        QTest::newRow("root named CaptureOne/") << QByteArrayList{"CaptureOne/x=1"} << QByteArray("CaptureOne/")
                                                << QByteArrayList{"CaptureOne folder 1/2/1"};
        // The zip lies outside the root, so it isn't listed, but it is still looked for as the
        // counterpart.
        QTest::newRow("root CaptureOne beside its zip")
            << QByteArrayList{"CaptureOne/", "CaptureOne.zip=1"} << QByteArray("CaptureOne")
            << QByteArrayList{"CaptureOne folder 0/1/0 paired"};
        // a folder chosen that isn't there is passed over, never listed
        QTest::newRow("root CaptureOne missing") << QByteArrayList{} << QByteArray("CaptureOne") << QByteArrayList{};
        QTest::newRow("root CaptureOne a file")
            << QByteArrayList{"CaptureOne=5"} << QByteArray("CaptureOne") << QByteArrayList{};
        QTest::newRow("root named CaptureOne.zip")
            << QByteArrayList{"CaptureOne.zip=5", "CaptureOne/"} << QByteArray("CaptureOne.zip")
            << QByteArrayList{"CaptureOne.zip archive 0/1/0 paired"};
        // As the root, even a folder is taken for an archive and not entered, unlike the same name
        // met during a walk.
        QTest::newRow("root CaptureOne.zip a folder")
            << QByteArrayList{"CaptureOne.zip/CaptureOne/"} << QByteArray("CaptureOne.zip")
            << QByteArrayList{"CaptureOne.zip archive 0/1/0"};
        QTest::newRow("root missing") << QByteArrayList{} << QByteArray("r") << QByteArrayList{};
    }
    void scan()
    {
        QFETCH(QByteArrayList, lines);
        QFETCH(QByteArray, root);
        QFETCH(QByteArrayList, found);
        const Scratch scratch;
        const fs::path &base = scratch.base;
        lay(base, lines);
        // root is appended as raw bytes, so a trailing slash or a byte that is not UTF-8 reaches
        // the scan unchanged.
        QCOMPARE(describe(Scanner::scan(base / root.toStdString()), base), found);
    }

    void zipIndex()
    {
        const Scratch scratch;
        const fs::path &base = scratch.base;
        // r/s has to exist beforehand, as the zip tool doesn't make the folder its output goes
        // into.
        lay(base, {"stage/CaptureOne/f.txt=10", "stage/__MACOSX/CaptureOne/._f.txt=4", "r/s/"});
        zip(base / "stage", "../r/s/CaptureOne.zip", {"CaptureOne", "__MACOSX"});
        // CaptureOne and f.txt make 2 items with 10 bytes; the __MACOSX entries are in the index
        // too but are left out of the counts.
        QCOMPARE(describe(Scanner::scan(base / "r"), base), QByteArrayList{"r/s/CaptureOne.zip archive 1/2/10"});
        QCOMPARE(describe(Scanner::scan(base / "r/s/CaptureOne.zip"), base),
                 QByteArrayList{"r/s/CaptureOne.zip archive 1/2/10"});
    }

    // On an ext4 volume, where the change times can be set back, everything
    // is a year old but one entry, changed an hour ago: the items whose
    // session holds it take that hour, the others keep the year.
    void newestChange_data()
    {
        QTest::addColumn<QByteArray>("changed");
        QTest::addColumn<QByteArray>("root");
        QTest::addColumn<QByteArrayList>("recent");
        // Both folders lie beneath r/Wedding, which holds the .cosessiondb file, so a change
        // anywhere in that session makes both of them recent. They stand in the scan's order, 2025
        // before CaptureOne.
        const QByteArrayList wedding{"r/Wedding/Capture/2025/day1/CaptureOne", "r/Wedding/Capture/CaptureOne"};
        QTest::newRow("nothing") << QByteArray() << QByteArray("r") << QByteArrayList{};
        QTest::newRow("deep inside") << QByteArray("r/Wedding/Capture/CaptureOne/Cache/Proxies/a.cop")
                                     << QByteArray("r") << wedding;
        QTest::newRow("hidden, inside") << QByteArray("r/Plain/CaptureOne/.lock") << QByteArray("r")
                                        << QByteArrayList{"r/Plain/CaptureOne"};
        QTest::newRow("the folder itself")
            << QByteArray("r/Plain/CaptureOne") << QByteArray("r") << QByteArrayList{"r/Plain/CaptureOne"};
        // Without a session database, the folder that holds CaptureOne and all beneath it count as
        // the session. The change here doesn't reach r/Plain/Sub/CaptureOne, whose own folder is
        // Sub.
        QTest::newRow("deep in a folder beside")
            << QByteArray("r/Plain/Capture/2025/day1/b.raw") << QByteArray("r") << QByteArrayList{"r/Plain/CaptureOne"};
        QTest::newRow("the folder holding it")
            << QByteArray("r/Plain") << QByteArray("r") << QByteArrayList{"r/Plain/CaptureOne"};
        // The reach goes upwards only: Sub lies within r/Plain, so its change counts for both
        // items.
        QTest::newRow("a CaptureOne folder within another's folder")
            << QByteArray("r/Plain/Sub/CaptureOne/h.cos") << QByteArray("r")
            << QByteArrayList{"r/Plain/CaptureOne", "r/Plain/Sub/CaptureOne"};
        QTest::newRow("the session database above")
            << QByteArray("r/Wedding/Wedding.cosessiondb") << QByteArray("r") << wedding;
        QTest::newRow("hidden, at the session's top")
            << QByteArray("r/Wedding/.Wedding.cosessiondb-lock") << QByteArray("r") << wedding;
        QTest::newRow("an export") << QByteArray("r/Wedding/Output/f.jpg") << QByteArray("r") << wedding;
        QTest::newRow("a photo beside one of the session's CaptureOne folders")
            << QByteArray("r/Wedding/Capture/2025/day1/e.raw") << QByteArray("r") << wedding;
        QTest::newRow("the session folder") << QByteArray("r/Wedding") << QByteArray("r") << wedding;
        QTest::newRow("the session as the root")
            << QByteArray("r/Wedding/Output/f.jpg") << QByteArray("r/Wedding") << wedding;
        // The database is looked for no higher than the root. From r/Wedding/Capture, the change
        // in Output beside it goes unseen.
        QTest::newRow("beside a session database, above the root")
            << QByteArray("r/Wedding/Output/f.jpg") << QByteArray("r/Wedding/Capture") << QByteArrayList{};
        // Here the scan does look outside the root, at the folder that holds it: e.raw lies in
        // r/Wedding/Capture but not in the CaptureOne folder scanned.
        QTest::newRow("the folder holding a CaptureOne folder chosen itself")
            << QByteArray("r/Wedding/Capture/2025/day1/e.raw") << QByteArray("r/Wedding/Capture/CaptureOne")
            << QByteArrayList{"r/Wedding/Capture/CaptureOne"};
        // r/Clients holds only Job, which in turn holds the CaptureOne folder, so nothing directly
        // in Clients belongs to Job's session.
        QTest::newRow("a file in a folder above, no session database")
            << QByteArray("r/Clients/notes.txt") << QByteArray("r") << QByteArrayList{};
        QTest::newRow("a folder above, no session database")
            << QByteArray("r/Clients") << QByteArray("r") << QByteArrayList{};
    }
    void newestChange()
    {
        QFETCH(QByteArray, changed);
        QFETCH(QByteArray, root);
        QFETCH(QByteArrayList, recent);
        const Scratch scratch;
        const fs::path base = scratch.base / "v";
        // Declared after scratch and so destroyed before it: the volume goes first, then the
        // folder it was mounted in is removed.
        ScratchVolume volume(base, ScratchVolume::Kind::ext4);
        if (!volume.mounted())
            QSKIP("setting change times back needs root and a loop device");
        lay(base, {"r/Plain/CaptureOne/a.cos=1", "r/Plain/CaptureOne/.lock=0", "r/Plain/Capture/2025/day1/b.raw=2",
                   "r/Plain/Sub/CaptureOne/h.cos=1", "r/Clients/notes.txt=1", "r/Clients/Job/CaptureOne/g.cos=1",
                   "r/Wedding/Wedding.cosessiondb=1", "r/Wedding/.Wedding.cosessiondb-lock=0",
                   "r/Wedding/Capture/CaptureOne/Cache/Proxies/a.cop=3",
                   "r/Wedding/Capture/2025/day1/CaptureOne/Settings/d.cos=1", "r/Wedding/Capture/2025/day1/e.raw=2",
                   "r/Wedding/Output/f.jpg=4"});
        // Read once and kept in whole seconds, so that the times found can be compared for
        // equality further down.
        const std::time_t now = std::time(nullptr);
        const std::time_t yearAgo = now - 365 * 24 * 3600, hourAgo = now - 3600;
        std::vector<std::pair<fs::path, std::time_t>> times;
        // The iterator yields what lies beneath r but not r itself, which keeps today's time.
        for (const fs::directory_entry &entry : fs::recursive_directory_iterator(base / "r"))
            times.emplace_back(entry.path().lexically_relative(base),
                               entry.path() == base / changed.toStdString() ? hourAgo : yearAgo);
        QVERIFY(volume.setTimes(times));

        QByteArrayList found;
        for (const SidecarItem &item : Scanner::scan(base / root.toStdString())) {
            const std::time_t newest = std::chrono::system_clock::to_time_t(item.newestChange);
            // An item that took in the time of r, or of anything else not set above, would show a
            // third value and fail here instead of passing for old.
            QVERIFY2(newest == yearAgo || newest == hourAgo, qPrintable(QString::number(newest)));
            if (newest == hourAgo)
                found << QByteArray::fromStdString(item.path.lexically_relative(base).native());
        }
        QCOMPARE(found, recent);
    }

    // Unzip puts the old modification times back; the change times tell
    // the session was restored just now.
    void restoredSessionIsNew()
    {
        const Scratch scratch;
        const fs::path &base = scratch.base;
        lay(base, {"s/CaptureOne/Cache/a.cop=3", "s/CaptureOne/Settings/b.cos=2", "s/s.cosessiondb=1"});
        const auto yearAgo = std::chrono::system_clock::now() - std::chrono::days(365);
        const timespec old{std::chrono::system_clock::to_time_t(yearAgo), 0};
        const auto setBack = [&] {
            std::vector<fs::path> all{base / "s"};
            for (const fs::directory_entry &entry : fs::recursive_directory_iterator(base / "s"))
                all.push_back(entry.path());
            // Deepest first: setting an entry's time leaves its folder's alone.
            std::sort(all.begin(), all.end(), std::greater<>());
            for (const fs::path &path : all) {
                // Access and modification time. The change time can't be given: the kernel sets it
                // to the present whenever these two are set.
                const timespec times[2] = {old, old};
                QVERIFY(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW) == 0);
            }
        };
        // Done before zipping, so the archive records modification times a year old for unzip to
        // restore.
        setBack();
        zip(base / "s", "CaptureOne.zip", {"CaptureOne"});
        fs::remove_all(base / "s/CaptureOne");
        QCOMPARE(QProcess::execute("/usr/bin/unzip", {"-q", QString::fromStdString(base / "s/CaptureOne.zip"), "-d",
                                                      QString::fromStdString(base / "s")}),
                 0);
        QVERIFY(fs::exists(base / "s/CaptureOne/Settings/b.cos"));
        setBack(); // the session folder's and the zip's too: only the change times are new

        const std::vector<SidecarItem> items = Scanner::scan(base);
        // Searched for by path, as the zip left beside the folder is listed too.
        const auto folder = std::find_if(items.begin(), items.end(),
                                         [&](const SidecarItem &item) { return item.path == base / "s/CaptureOne"; });
        QVERIFY(folder != items.end());
        // Any bound between moments ago and a year would tell the two times apart; an hour leaves
        // room for a slow machine.
        QVERIFY(folder->newestChange > std::chrono::system_clock::now() - std::chrono::hours(1));
    }

    void unreadableFoldersPassedOver_data()
    {
        QTest::addColumn<QByteArray>("root");
        QTest::addColumn<QByteArrayList>("found");
        QTest::addColumn<QByteArrayList>("passed");
        // sealed counts as an item although its contents can't be read: CaptureOne, sealed and w
        // make 3, with only w's 2 bytes. The CaptureOne inside locked is never seen, so only
        // locked is reported.
        QTest::newRow("beneath the root")
            << QByteArray("r") << QByteArrayList{"r/a/CaptureOne folder 1/2/1", "r/CaptureOne folder 1/3/2"}
            << QByteArrayList{"r/CaptureOne/sealed: Permission denied", "r/locked: Permission denied"};
        QTest::newRow("the root") << QByteArray("r/locked") << QByteArrayList{}
                                  << QByteArrayList{"r/locked: Permission denied"};
        QTest::newRow("the root named CaptureOne")
            << QByteArray("r/CaptureOne") << QByteArrayList{"r/CaptureOne folder 1/3/2"}
            << QByteArrayList{"r/CaptureOne/sealed: Permission denied"};
        // Even a root with the right name needs to be found to be a folder; when that can't be
        // checked, it is reported and gives no item.
        QTest::newRow("the root named CaptureOne, beneath a folder it can't search")
            << QByteArray("r/locked/CaptureOne") << QByteArrayList{}
            << QByteArrayList{"r/locked/CaptureOne: Permission denied"};
        // What vanishes beneath the root is merely not there; the root itself the user must hear of.
        QTest::newRow("the root not there") << QByteArray("r/No Such Folder") << QByteArrayList{}
                                            << QByteArrayList{"r/No Such Folder: No such file or directory"};
        QTest::newRow("the root a file") << QByteArray("r/a/CaptureOne/x") << QByteArrayList{}
                                         << QByteArrayList{"r/a/CaptureOne/x: Not a directory"};
        QTest::newRow("the root a zip not there") << QByteArray("r/CaptureOne.zip") << QByteArrayList{}
                                                  << QByteArrayList{"r/CaptureOne.zip: No such file or directory"};
        QTest::newRow("the root beneath a folder it can't search")
            << QByteArray("r/locked/CaptureOne/y") << QByteArrayList{}
            << QByteArrayList{"r/locked/CaptureOne/y: Permission denied"};
    }
    void unreadableFoldersPassedOver()
    {
        QFETCH(QByteArray, root);
        QFETCH(QByteArrayList, found);
        QFETCH(QByteArrayList, passed);
        const Scratch scratch;
        const fs::path &base = scratch.base;
        lay(base, {"r/a/CaptureOne/x=1", "r/locked/CaptureOne/y=3", "r/CaptureOne/sealed/z=5", "r/CaptureOne/w=2"});
        Unprivileged::handOver(base);
        // Closed only after their contents are laid and the tree is handed over.
        fs::permissions(base / "r/locked", fs::perms::none);
        fs::permissions(base / "r/CaptureOne/sealed", fs::perms::none);
        // Permission bits don't hold root back, so under root the scan would read every folder;
        // hence the run through Unprivileged, with both lists brought back as one string.
        const std::string result = Unprivileged::run([&] {
            std::vector<Scanner::PassedOver> passedOver;
            const QByteArrayList items = describe(Scanner::scan(base / root.toStdString(), {}, &passedOver), base);
            // The marker keeps the two lists apart, so a line that moved from one to the other
            // can't still match.
            return (items + QByteArrayList{"--"} + describe(passedOver, base)).join('\n').toStdString();
        });
        QCOMPARE(QByteArray::fromStdString(result), (found + QByteArrayList{"--"} + passed).join('\n'));
    }

    void linksToFoldersPassedOver_data()
    {
        // Only a link that leads to a folder and is met openly on the walk is worth reporting: it
        // may hide sessions that the scan doesn't enter. Links to files, dangling or hidden ones
        // and those inside a CaptureOne folder give no line.
        QTest::addColumn<QByteArrayList>("lines");
        QTest::addColumn<QByteArrayList>("passed");
        QTest::newRow("a session folder")
            << QByteArrayList{"o/CaptureOne/x=1", "r/shoot->../o"} << QByteArrayList{"r/shoot: link"};
        QTest::newRow("named CaptureOne")
            << QByteArrayList{"o/x=1", "r/CaptureOne->../o"} << QByteArrayList{"r/CaptureOne: link"};
        QTest::newRow("to a file") << QByteArrayList{"o=1", "r/f->../o"} << QByteArrayList{};
        QTest::newRow("dangling") << QByteArrayList{"r/d->missing"} << QByteArrayList{};
        QTest::newRow("hidden") << QByteArrayList{"o/", "r/.d->../o"} << QByteArrayList{};
        QTest::newRow("inside a CaptureOne folder, zipped as a link")
            << QByteArrayList{"o/", "r/CaptureOne/l->../../o"} << QByteArrayList{};
    }
    void linksToFoldersPassedOver()
    {
        QFETCH(QByteArrayList, lines);
        QFETCH(QByteArrayList, passed);
        const Scratch scratch;
        lay(scratch.base, lines);
        std::vector<Scanner::PassedOver> passedOver;
        Scanner::scan(scratch.base / "r", {}, &passedOver);
        QCOMPARE(describe(passedOver, scratch.base), passed);
    }

    // However deep the tree, and however few files the process may open,
    // the walk reaches the bottom and passes over nothing in silence.
    void deepTree_data()
    {
        QTest::addColumn<int>("openFiles"); // the limit, or 0 for the usual one
        QTest::newRow("20,000 nested folders") << 0;
        QTest::newRow("20,000 nested folders, ulimit -n 64") << 64;
        QTest::newRow("300 nested folders, ulimit -n 64") << 64;
    }
    void deepTree()
    {
        QFETCH(int, openFiles);
        // The depth is read from the start of the row's name, so renaming a row can change what it
        // tests.
        const int depth = QByteArray(QTest::currentDataTag()).startsWith("300") ? 300 : 20'000;
        const Scratch scratch;
        // Deeper than a path can name: made and removed one level at a time.
        int fd = ::open(scratch.base.c_str(), O_RDONLY | O_DIRECTORY);
        // Each level is made relative to the descriptor of the one above, since 20,000 levels of
        // "/d" come to 40,000 bytes, far beyond what one path may hold. A failed step leaves fd
        // negative, which ends the loop and fails the check after it.
        for (int level = 0; level < depth && fd >= 0; ++level) {
            ::mkdirat(fd, level == depth / 2 ? "side" : "d", 0755);
            // Halfway down, the folder is called side and has a zip next to it, so the walk must
            // also report an item from the middle of the descent.
            if (level == depth / 2)
                ::close(::openat(fd, "CaptureOne.zip", O_WRONLY | O_CREAT, 0644)); // not a zip: listed all the same
            // Opened before the level above is closed, so no more than two descriptors are held at
            // a time here.
            const int next = ::openat(fd, level == depth / 2 ? "side" : "d", O_RDONLY | O_DIRECTORY);
            ::close(fd);
            fd = next;
        }
        QVERIFY(fd >= 0);
        QVERIFY(::mkdirat(fd, "CaptureOne", 0755) == 0);
        ::close(::openat(fd, "CaptureOne/settings.cos", O_WRONLY | O_CREAT, 0644));
        ::close(fd);
        // Runs before scratch is destroyed, being declared after it, so the deep tree is gone when
        // remove_all comes to the base folder.
        const auto removeTree = qScopeGuard([&] {
            QProcess::execute("rm", {"-rf", QString::fromStdString(scratch.base / "side"),
                                     QString::fromStdString(scratch.base / "d")});
        });

        std::vector<Scanner::PassedOver> passedOver;
        const std::vector<SidecarItem> items = scanWithOpenFiles(scratch.base, openFiles, passedOver);

        QVERIFY(passedOver.empty());
        // The zip halfway down and the folder at the very bottom.
        QCOMPARE(items.size(), size_t(2));
        const auto folder = std::find_if(
            items.begin(), items.end(), [](const SidecarItem &item) { return item.kind == SidecarItem::Kind::folder; });
        QVERIFY(folder != items.end());
        QCOMPARE(folder->fileCount, 1);
        // The path is too long to open, so its parts are counted instead: those of the base, one
        // for each level and CaptureOne itself, which makes 20,001 beyond the base in the deepest
        // rows.
        QCOMPARE(std::distance(folder->path.begin(), folder->path.end()),
                 std::distance(scratch.base.begin(), scratch.base.end()) + depth + 1);
    }

    // Folders waiting on every level of a deep tree, more than the walk
    // keeps open: those it closed are found again from above, and nothing is
    // lost, counted twice or out of order.
    void deepAndWideTree_data()
    {
        QTest::addColumn<int>("openFiles"); // the limit, or 0 for the usual one
        QTest::newRow("100 levels of 11 folders") << 0;
        QTest::newRow("100 levels of 11 folders, ulimit -n 64") << 64;
    }
    void deepAndWideTree()
    {
        QFETCH(int, openFiles);
        const Scratch scratch;
        const auto removeTree = qScopeGuard([&] {
            QProcess::execute("rm", {"-rf", QString::fromStdString(scratch.base / "r")});
        });
        QByteArrayList expected;
        std::string level = "r";
        // Each level gets ten folders, e0 to e9, besides the d that leads on, which makes the 11
        // of the row names.
        for (int depth = 0; depth < 100; ++depth, level += "/d") {
            for (int side = 0; side < 10; ++side)
                fs::create_directories(scratch.base / level / ("e" + std::to_string(side)));
            fs::create_directories(scratch.base / level / "e5/CaptureOne/sub");
            std::ofstream(scratch.base / level / "e5/CaptureOne/sub/f") << "xy";
            // Prepended because the deepest come first: at each level d sorts before e5, so all
            // that lies beneath d precedes that level's own item. CaptureOne, sub and f make 3
            // items, and "xy" 2 bytes.
            expected.prepend(QByteArray::fromStdString(level) + "/e5/CaptureOne folder 1/3/2");
        }
        // After the loop, level names the folder beneath the hundredth, so this is the deepest
        // item and heads the list.
        fs::create_directories(scratch.base / level / "CaptureOne");
        expected.prepend(QByteArray::fromStdString(level) + "/CaptureOne folder 0/1/0");

        std::vector<Scanner::PassedOver> passedOver;
        const QByteArrayList found =
            describe(scanWithOpenFiles(scratch.base / "r", openFiles, passedOver), scratch.base);
        // Compared first, so that a folder passed over is named in the failure rather than showing
        // only as a missing item.
        QCOMPARE(describe(passedOver, scratch.base), QByteArrayList{});
        QCOMPARE(found, expected);
    }

    void cancelledBeforeStart()
    {
        const Scratch scratch;
        const fs::path &base = scratch.base;
        lay(base, {"r/CaptureOne/x=1", "r/CaptureOne.zip=1"});
        std::stop_source source;
        // The stop is already requested when the scan begins, so nothing depends on timing here.
        // In the second scan x stays uncounted, but the counterpart is still looked up.
        source.request_stop();
        QCOMPARE(describe(Scanner::scan(base / "r", source.get_token()), base), QByteArrayList{});
        // A root named CaptureOne keeps its one item with the counts reached.
        QCOMPARE(describe(Scanner::scan(base / "r/CaptureOne", source.get_token()), base),
                 QByteArrayList{"r/CaptureOne folder 0/1/0 paired"});
    }

    void cancelledDuringTheWalk()
    {
        const Scratch scratch;
        const fs::path &base = scratch.base;
        const int folders = 200;
        const std::vector<fs::path> watched = layBigTree(base / "r", folders, 20);
        // Shows that a full walk finds all 200, so the empty list below is due to the stop. It
        // runs before the watch exists, and its opens are not counted.
        QCOMPARE(Scanner::scan(base / "r").size(), size_t(folders));

        OpenWatch watch(watched, 10);
        // A walk cut short gives no items at all, not the part found so far.
        QCOMPARE(describe(scanBehindTheWatch(base / "r", watch.token()), base), QByteArrayList{});
        // Less than half of the 20 watched, so fewer than 10 opens may follow the stop. A walk
        // that ignored it would go on to open the rest.
        QVERIFY2(watch.openedAfterStop() < int(watched.size()) / 2, "the walk went on after the cancel");
    }

    void cancelledWhileMeasuringTheRoot()
    {
        const Scratch scratch;
        const fs::path &base = scratch.base;
        const int folders = 200;
        const int files = 20;
        const std::vector<fs::path> watched = layBigTree(base / "CaptureOne", folders, files);
        // The root, then three folders for each number (itself, CaptureOne and sub), then the
        // files: 1 + 600 + 4000 = 4601.
        const std::int64_t all = 1 + 3 * folders + folders * files;
        QCOMPARE(Scanner::scan(base / "CaptureOne").front().itemCount, all);

        OpenWatch watch(watched, 10);
        const std::vector<SidecarItem> items = scanBehindTheWatch(base / "CaptureOne", watch.token());
        QCOMPARE(items.size(), size_t(1));
        // Together with the next check this puts the count between 180 and 4601: what was measured
        // before the stop is kept, and the walk did end early.
        QVERIFY(items.front().itemCount > 9 * files);
        QVERIFY(items.front().itemCount < all);
        // Every file holds one byte, so the two agree wherever the walk stopped, as long as a
        // file's count and size are added together.
        QCOMPARE(items.front().fileCount, items.front().byteSize);
        QVERIFY2(watch.openedAfterStop() < int(watched.size()) / 2, "the walk went on after the cancel");
    }
};

// The .moc file has to be included after the class: ScannerTest has Q_OBJECT in a .cpp file, and
// the code moc generates for it needs the full definition.
TOLVANE_TEST_MAIN(ScannerTest)
#include "tst_Scanner.moc"
