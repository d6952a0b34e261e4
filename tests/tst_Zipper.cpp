/*
 * Drives Zipper on folders built in a temporary session and compares the outcome, as text, and the
 * state of the disk with what is expected. The usual way is zip(), which makes a PendingZip in a
 * work folder, then check() against the folder, then install(), which gives the zip its name and
 * sets an older one aside through a callback. verify() and differences() compare an existing zip
 * with the folder as it is now. init() gives each test row a fresh session, and snapshot() taken
 * before and after shows whether anything else was touched.
 */
#include "Fixture.h"
#include "FuseView.h"
#include "ScratchVolume.h"
#include "TestMain.h"
#include "Unprivileged.h"
#include "ZipBuilder.h"
#include "core/Cancelled.h"
#include "core/SystemError.h"
#include "engine/ToolOutput.h"
#include "engine/Zipper.h"

#include <QDateTime>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>
#include <atomic>
#include <clocale>
#include <csignal>
#include <cstring>
#include <fstream>
#include <map>
#include <random>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Fixture::listing;

// Reads raw bytes without any conversion. A file that cannot be opened gives an empty string, not
// an error.
std::string readFile(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The same seed gives the same bytes, so failures repeat. Random data does not compress, so the
// zip stays about as large as its input and holds the bytes as they are.
std::string randomBytes(std::size_t count, unsigned seed)
{
    std::mt19937_64 generator(seed);
    // The 8 spare bytes let the last full word fit. For a count of 13, words go to 0 and 8 and end
    // at 16, within the 21 bytes; the resize then cuts back to 13.
    std::string bytes(count + 8, '\0');
    for (std::size_t at = 0; at < count; at += 8) {
        const std::uint64_t word = generator();
        std::memcpy(bytes.data() + at, &word, 8);
    }
    bytes.resize(count);
    return bytes;
}

// Fills folder from a list: "dir/" makes a folder, "name -> target" a
// symbolic link, anything else a small file; parents are made as needed.
void populate(const fs::path &folder, const QByteArrayList &items)
{
    // The folder may already exist, so tests call this again later to add items to a folder that
    // has been zipped.
    fs::create_directories(folder);
    for (const QByteArray &item : items) {
        if (item.endsWith('/')) {
            fs::create_directories(folder / item.toStdString());
        } else if (const qsizetype arrow = item.indexOf(" -> "); arrow >= 0) {
            // For "link -> a.txt" the arrow is at 4, so the first 4 characters name the link and
            // the text from position 8 on is the target.
            const fs::path link = folder / item.left(arrow).toStdString();
            fs::create_directories(link.parent_path());
            // The target is stored as text and need not exist, which is how the dangling link in
            // verify_data() is made.
            fs::create_symlink(item.mid(arrow + 4).toStdString(), link);
        } else {
            const fs::path file = folder / item.toStdString();
            fs::create_directories(file.parent_path());
            // The text is built from the name, so files with different names differ in content.
            writeFile(file, "contents of " + item.toStdString());
        }
    }
}

// Every item beneath dir, links as links, with what it holds: a change
// anywhere, a leftover or a lost file shows as a difference.
QStringList snapshot(const fs::path &dir)
{
    // The map sorts by path, so two snapshots compare equal whatever order the file system lists
    // the items in.
    std::map<std::string, std::string> items;
    for (auto it = fs::recursive_directory_iterator(dir); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path &path = it->path();
        const std::string relative = path.lexically_relative(dir).native();
        // Looks at the item itself and not at what a link points to, so a dangling link is
        // recorded too.
        const auto status = fs::symlink_status(path);
        if (fs::is_symlink(status))
            items[relative] = "link to " + fs::read_symlink(path).native();
        else if (fs::is_directory(status))
            items[relative] = "folder " + std::to_string(int(status.permissions()));
        else
            items[relative] = "file " + std::to_string(std::hash<std::string>{}(readFile(path)));
    }
    QStringList lines;
    for (const auto &[path, what] : items)
        lines << QString::fromStdString(path + ": " + what);
    return lines;
}

// What an operation came to: "ok", "Cancelled", or a Failure's message.
// Anything else is a fault and fails the test. Text, so QCOMPARE shows it.
QString outcome(const std::function<void()> &operation)
{
    // The result is text the test can compare whole, so a case expecting success and one expecting
    // a certain message share the same line of code.
    try {
        operation();
        return "ok";
    } catch (const Cancelled &) {
        return "Cancelled";
    } catch (const Zipper::Failure &failure) {
        return QString::fromStdString(failure.message);
    }
}

QByteArray python(const QString &script, const QStringList &arguments)
{
    QProcess process;
    process.start("python3", QStringList{"-c", script} + arguments);
    // Waits without a time limit. A python3 that cannot start also ends here, as waitForFinished()
    // then gives false.
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        throw std::runtime_error("python3 failed: " + process.readAllStandardError().toStdString());
    return process.readAllStandardOutput();
}

struct RawEntry {
    QByteArray name; // exactly as stored
    // Null for entries that aren't links; tests use isNull() to tell the two apart.
    QByteArray link; // the target, when the entry is a symbolic link
};

std::vector<RawEntry> rawEntries(const fs::path &zip)
{
    // zipfile decodes names as UTF-8 when flag bit 0x800 is set and as cp437 otherwise; encoding
    // the same way gives back the stored bytes. The upper half of external_attr is the Unix mode,
    // where 0o120000 marks a link. Hex keeps names with spaces or line feeds on one line of
    // output.
    const QString script = R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as z:
    for i in z.infolist():
        raw = i.orig_filename.encode('utf-8' if i.flag_bits & 0x800 else 'cp437')
        link = z.read(i) if (i.external_attr >> 16) & 0o170000 == 0o120000 else b''
        print(raw.hex(), link.hex() or '-')
)";
    std::vector<RawEntry> entries;
    for (const QByteArray &line : python(script, {QString::fromStdString(zip.native())}).split('\n')) {
        // The output ends with a line feed, so the split leaves an empty last piece; it has no two
        // fields and is passed over.
        if (const QList<QByteArray> fields = line.split(' '); fields.size() == 2)
            entries.push_back(
                {QByteArray::fromHex(fields[0]), fields[1] == "-" ? QByteArray() : QByteArray::fromHex(fields[1])});
    }
    return entries;
}

// Trashes nothing: as on a volume no trash can take.
void refuseSetAside(const fs::path &item) { throw SystemError(EACCES, item); }

// A run's whole way to a zip in place: made, checked, then given its name.
Zipper::Installed zipInPlace(const fs::path &folder, const SetAside &setAside = refuseSetAside)
{
    PendingZip pending = Zipper::zip(folder, {}, {});
    // The check throws when it finds something, so install() is not reached with a zip that did
    // not pass.
    Zipper::check(pending.zip(), folder, {});
    return Zipper::install(pending, folder, setAside);
}

// The first of candidates that a walk of folder meets; the walk's order is
// the file system's, so the test asks it rather than assume one.
QByteArray firstMet(const fs::path &folder, const QByteArrayList &candidates)
{
    // The answer matches the tested code's walk only while the folder stays unchanged between the
    // two walks, so call this after the last change to the folder.
    for (const auto &entry : fs::recursive_directory_iterator(folder)) {
        const QByteArray relative = QByteArray::fromStdString(entry.path().lexically_relative(folder).native());
        if (candidates.contains(relative))
            return relative;
    }
    return {};
}

// The process of the zip tool running in dir, or 0.
pid_t zipToolIn(const fs::path &dir)
{
    // Processes may end during the walk, or refuse to show their links. With an error code the
    // calls then give an empty path, which matches nothing, instead of throwing.
    std::error_code error;
    for (const auto &entry : fs::directory_iterator("/proc", error)) {
        const std::string pid = entry.path().filename().native();
        // Only names made up of digits are processes; /proc also holds entries such as self and
        // meminfo.
        if (pid.find_first_not_of("0123456789") != std::string::npos)
            continue;
        // The system gives both links as resolved paths, so dir must be canonical or the second
        // comparison fails even for the right process.
        if (fs::read_symlink(entry.path() / "exe", error) == "/usr/bin/zip"
            && fs::read_symlink(entry.path() / "cwd", error) == dir)
            return pid_t(std::stoi(pid));
    }
    return 0;
}

// Permission cases leave folders that even their owner can't enter.
void makeRemovable(const fs::path &dir)
{
    // The owner's rights are added before the folder is listed, as a folder with mode 000 can't be
    // read to find what lies beneath it.
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
    // Links are left out: changing permissions through one would change its target, which may lie
    // elsewhere.
    for (const auto &entry : fs::directory_iterator(dir))
        if (entry.is_directory() && !entry.is_symlink())
            makeRemovable(entry.path());
}

// Sets the process's locale and the variables children inherit, for one test.
class Locale {
public:
    // qgetenv() gives a null value for an unset variable, which restore() needs in order to unset
    // it again instead of leaving it empty.
    explicit Locale(const char *name) : lang_(qgetenv("LANG")), all_(qgetenv("LC_ALL"))
    {
        qputenv("LANG", name);
        qputenv("LC_ALL", name);
        // The environment alone reaches only children; this call changes how the test process
        // itself treats text.
        std::setlocale(LC_ALL, name);
    }
    ~Locale()
    {
        restore("LANG", lang_);
        restore("LC_ALL", all_);
        // The empty name means "take it from the environment", so this must come after both
        // variables have been put back.
        std::setlocale(LC_ALL, "");
    }

private:
    static void restore(const char *name, const QByteArray &value)
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    QByteArray lang_;
    QByteArray all_;
};

} // namespace

// parent, folder and zipPath describe one session and are changed together by useParent(), so a
// test that moves to a mounted volume needs a single call. Slots run one after another on the same
// object, with init() and cleanup() around each data row.
class ZipperTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    fs::path parent; // the session folder that holds CaptureOne
    fs::path folder;
    fs::path zipPath;

    // Makes the parent but not CaptureOne itself, as some tests need that name to be missing, a
    // link or a plain file.
    void useParent(const fs::path &path)
    {
        parent = path;
        folder = parent / "CaptureOne";
        zipPath = parent / "CaptureOne.zip";
        fs::create_directories(parent);
    }

    // Finds a stretch of the original data in the zip and changes one byte of it. This works only
    // for data that can't be compressed, whose bytes appear in the zip as they are, and that is
    // longer than 2000 bytes.
    void corrupt(const fs::path &zip, const std::string &someData)
    {
        std::string bytes = readFile(zip);
        const auto at = bytes.find(someData.substr(2000, 64));
        QVERIFY(at != std::string::npos);
        // XOR with 0xFF flips all eight bits, so the byte is sure to differ from what it was.
        bytes[at + 10] = char(bytes[at + 10] ^ 0xFF);
        writeFile(zip, bytes);
    }

private slots:
    // The user's options for zip must change nothing: -m would delete what
    // was zipped, before it was checked.
    void initTestCase()
    {
        // Set once and inherited by the tools started in all later tests, so each of them also
        // shows that the options have no effect.
        qputenv("ZIPOPT", "-m");
        qputenv("ZIP", "-m");
    }

    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        // The session lies one level below the temporary folder, which leaves room beside it for a
        // Trash or a mounted view that must not show in listing(parent).
        useParent(fs::path(dir->path().toStdString()) / "Session");
    }

    void cleanup()
    {
        // QTemporaryDir can't remove names that aren't UTF-8.
        const fs::path path = dir->path().toStdString();
        // Rights come first, or remove_all() would fail on the folders the permission tests
        // locked.
        makeRemovable(path);
        fs::remove_all(path);
        dir.reset();
    }

    void zipHoldsHiddenFileAndLink()
    {
        populate(folder, {".DS_Store", "a.txt", "sub/b.txt", "link -> a.txt", "sub/up -> .."});
        const auto before = snapshot(folder);
        // Starts at -1, which no count can equal, so a callback that was not called would show. It
        // is atomic because reports may come on another thread.
        std::atomic<std::int64_t> reported = -1;

        PendingZip pending = Zipper::zip(folder, [&](std::int64_t count) { reported = count; }, {});
        // The pending zip lies in a work folder inside the session: its parent's parent is the
        // session folder. Being on the same volume, it can take its final name by a rename.
        QCOMPARE(pending.zip().parent_path().parent_path(), parent); // nothing visible yet
        QCOMPARE(listing(parent), (QStringList{pending.zip().parent_path().filename().c_str(), "CaptureOne"}));
        QCOMPARE(outcome([&] { Zipper::check(pending.zip(), folder, {}); }), "ok");
        // Consumes the checked zip. There is no older one here, so the refusing callback is not a
        // hindrance.
        Zipper::install(pending, folder, refuseSetAside);
        const fs::path zip = zipPath;
        QByteArrayList entries; // "name" or "name -> target"
        // Read with Python's zipfile and not with the tools under test, so a mistake they share
        // would not go unseen.
        for (const RawEntry &entry : rawEntries(zip))
            entries << (entry.link.isNull() ? entry.name : entry.name + " -> " + entry.link);
        std::sort(entries.begin(), entries.end());
        const QByteArrayList expected{
            "CaptureOne/",     "CaptureOne/.DS_Store", "CaptureOne/a.txt",       "CaptureOne/link -> a.txt",
            "CaptureOne/sub/", "CaptureOne/sub/b.txt", "CaptureOne/sub/up -> .."};
        QCOMPARE(entries, expected);
        // Seven entries: the folder, sub, three files and two links. Folders and links count as
        // much as files do.
        QCOMPARE(reported.load(), std::int64_t(expected.size()));
        QCOMPARE(listing(parent), (QStringList{"CaptureOne", "CaptureOne.zip"}));
        QCOMPARE(snapshot(folder), before);
    }

    // Endings given are stored without being tried, even one that would
    // shrink, and only those; the zip tests clean either way.
    void storesTheEndingsGiven_data()
    {
        QTest::addColumn<QStringList>("stored");
        // The methods as zip listings abbreviate them: stor for stored without compression, defN
        // for normal deflate.
        QTest::addColumn<QString>("previews");
        QTest::addColumn<QString>("settings");
        QTest::newRow("none") << QStringList{} << "defN"
                              << "defN";
        QTest::newRow("the sample's choice") << QStringList{".cop"} << "stor"
                                             << "defN";
        QTest::newRow("one that shrinks") << QStringList{".cos"} << "defN"
                                          << "stor";
        QTest::newRow("two") << QStringList{".cop", ".cos"} << "stor"
                             << "stor";
    }
    void storesTheEndingsGiven()
    {
        QFETCH(QStringList, stored);
        QFETCH(QString, previews);
        QFETCH(QString, settings);
        // Makes three .cop and three .cos files in known places; the names are spelled out again
        // below.
        Fixture::makePreviewsAndSettings(parent);
        std::vector<std::string> endings;
        for (const QString &ending : stored)
            endings.push_back(ending.toStdString());
        // The endings are the last argument. What is passed here decides alone, with no trial of
        // the files.
        PendingZip pending = Zipper::zip(folder, {}, {}, endings);
        QCOMPARE(outcome([&] { Zipper::check(pending.zip(), folder, {}); }), "ok");
        // Gives six lines in entry order, such as "CaptureOne/Cache/p0.cop stor", so a method
        // applied to the wrong kind of file shows at once.
        QStringList methods;
        for (const char *name : {"Cache/p0.cop", "Cache/p1.cop", "Cache/p2.cop"})
            methods << QStringLiteral("CaptureOne/%1 %2").arg(name, previews);
        for (const char *name : {"Settings/s0.cos", "Settings/s1.cos", "Settings/s2.cos"})
            methods << QStringLiteral("CaptureOne/%1 %2").arg(name, settings);
        QCOMPARE(Fixture::zipMethods(pending.zip()), methods);
    }

    // The zip gives nobody else more access than the folder gave, and no
    // less.
    void zipModeFollowsTheFolder_data()
    {
        QTest::addColumn<int>("folderMode");
        QTest::addColumn<int>("zipMode");
        // The zip's mode is the folder's without the execute bits: 0750 masked with 0666 gives
        // 0640, and 0775 gives 0664.
        QTest::newRow("private folder") << 0700 << 0600;
        QTest::newRow("group may read") << 0750 << 0640;
        QTest::newRow("everyone may read") << 0755 << 0644;
        QTest::newRow("group may write") << 0775 << 0664;
    }
    void zipModeFollowsTheFolder()
    {
        QFETCH(int, folderMode);
        QFETCH(int, zipMode);
        populate(folder, {"a.txt"});
        // The file is private in all rows, so the wider zip modes can only come from the folder.
        fs::permissions(folder / "a.txt", fs::perms(0600));
        fs::permissions(folder, fs::perms(folderMode));

        zipInPlace(folder);

        struct stat status;
        QVERIFY(::stat(zipPath.c_str(), &status) == 0);
        // Masks out the file type, which st_mode holds as well, and keeps the permission bits.
        QCOMPARE(int(status.st_mode & 07777), zipMode);
    }

    // An older zip may hold files the folder lacks: it gives up its name
    // only to a zip that passed its check, and then goes to the Trash, or
    // stays beside under a name a person sees when no trash takes it.
    void olderZipGoesOnlyForAProvenOne_data()
    {
        QTest::addColumn<QString>("setAside");
        QTest::addColumn<bool>("newPasses");
        QTest::addColumn<QString>("olderAt"); // where the older zip is afterwards
        QTest::addColumn<QStringList>("listing");
        QTest::addColumn<bool>("holdsMore"); // the older zip names a file the new one lacks
        const QString zip = "CaptureOne.zip";
        QTest::newRow("Trash takes it") << "trash" << true << "Trash/CaptureOne.zip" << QStringList{"CaptureOne", zip}
                                        << false;
        // A trash is at hand here but isn't used: the older zip names a file that the new one
        // can't replace, so it stays in sight beside the new zip.
        QTest::newRow("holds a file the new one lacks")
            << "trash" << true << "Session/CaptureOne (older).zip"
            << QStringList{"CaptureOne", "CaptureOne (older).zip", zip} << true;
        QTest::newRow("no trash") << "refuse" << true << "Session/CaptureOne (older).zip"
                                  << QStringList{"CaptureOne", "CaptureOne (older).zip", zip} << false;
        // The plain "(older)" name is taken, so the next is numbered. It sorts first in the
        // listing because a space comes before a closing bracket.
        QTest::newRow("no trash, a kept one already there")
            << "refuse twice" << true << "Session/CaptureOne (older 2).zip"
            << QStringList{"CaptureOne", "CaptureOne (older 2).zip", "CaptureOne (older).zip", zip} << false;
        // The older zip keeps its name, and no work folder is left in the listing either, although
        // a pending zip had been made.
        QTest::newRow("new zip fails its check")
            << "trash" << false << "Session/CaptureOne.zip" << QStringList{"CaptureOne", zip} << true;
    }
    void olderZipGoesOnlyForAProvenOne()
    {
        QFETCH(QString, setAside);
        QFETCH(bool, newPasses);
        QFETCH(QString, olderAt);
        QFETCH(QStringList, listing);
        QFETCH(bool, holdsMore);
        // Zipped from a folder of its own, so the entries begin with CaptureOne/ as in a real zip
        // while the session's folder does not exist yet.
        populate(parent / "older", holdsMore ? QByteArrayList{"CaptureOne/a.txt", "CaptureOne/only-in-the-older.txt"}
                                             : QByteArrayList{"CaptureOne/a.txt"});
        QProcess tool;
        tool.setWorkingDirectory(QString::fromStdString(parent / "older"));
        tool.start("/usr/bin/zip", {"-qry", "../CaptureOne.zip", "CaptureOne"});
        QVERIFY(tool.waitForFinished() && tool.exitCode() == 0);
        fs::remove_all(parent / "older");
        // The bytes identify the older zip later, wherever it has been moved.
        const std::string older = readFile(zipPath);
        if (setAside == "refuse twice")
            writeFile(parent / "CaptureOne (older).zip", "kept before");
        populate(folder, {"a.txt"});
        // Lies outside the session but in the same temporary folder, so a plain rename can move
        // the zip there.
        const fs::path trash = parent.parent_path() / "Trash";
        fs::create_directories(trash);
        const auto moveToTrash = [&](const fs::path &item) { fs::rename(item, trash / item.filename()); };

        // A QVERIFY or QCOMPARE that fails in the inner function returns from that function only.
        // The test is still marked as failed, but the lines after outcome() run as well.
        const QString result = outcome([&] {
            PendingZip pending = Zipper::zip(folder, {}, {});
            // A file added between zipping and checking is missing from the zip, so check() throws
            // and install() is not reached.
            if (!newPasses)
                populate(folder, {"saved meanwhile.txt"});
            Zipper::check(pending.zip(), folder, {});
            const Zipper::Installed installed =
                Zipper::install(pending, folder, setAside == "trash" ? SetAside(moveToTrash) : refuseSetAside);
            QVERIFY(installed.replaced);
            // olderKeptAs holds a path only when the zip stayed beside the new one; after a move
            // to the Trash it is empty, which gives the empty name compared here.
            QCOMPARE(installed.olderKeptAs.value_or(fs::path()).filename().native(),
                     olderAt.startsWith("Trash") ? std::string() : fs::path(olderAt.toStdString()).filename().native());
        });

        QCOMPARE(result, newPasses
                             ? "ok"
                             : "1 file isn't in the zip (e.g. saved meanwhile.txt). The folder was left in place.");
        QCOMPARE(readFile(parent.parent_path() / olderAt.toStdString()), older);
        if (newPasses)
            QCOMPARE(outcome([&] { Zipper::check(zipPath, folder, {}); }), "ok");
        // Written with its namespace because the fetched column named listing hides the function.
        QCOMPARE(Fixture::listing(parent), listing);
    }

    // The tool fails, or its zip can't take its place: the user's folder and
    // older zip stay exactly as they were, and nothing is left beside them.
    void zipFailureChangesNothing_data()
    {
        // Either a keyword or "path mode", such as "sub/s.txt 000", which is taken apart below.
        QTest::addColumn<QString>("setup");
        QTest::addColumn<bool>("asNobody");
        QTest::addColumn<QString>("message"); // a pattern
        QTest::newRow("parent not writable")
            << "parent 555" << true << "^Couldn't write CaptureOne\\.zip: Permission denied$";
        QTest::newRow("unreadable file") << "sub/s.txt 000" << true << "^Couldn't read sub/s\\.txt: Permission denied$";
        QTest::newRow("folder gone") << "no folder" << false << "^zip error: Nothing to do!";
        // The disk holds 204,800 bytes. The photo takes 120,000 and its zip would need about as
        // much again, as random data doesn't shrink, so the tool runs out of space while writing.
        QTest::newRow("disk full") << "small disk" << false
                                   << "^zip error: Output file write failure \\(write error on zip file\\)$";
        // The tool succeeds here and the failure comes from install(), as a folder already has the
        // zip's name. Its content must survive.
        QTest::newRow("zip name taken by a folder")
            << "zip is a folder" << false << "^Couldn't save CaptureOne\\.zip: Is a directory$";
        // zip would make a one-entry zip of either and put it in place.
        const QString notAFolder = "^CaptureOne isn't a folder but a file or a link\\. Nothing was changed\\.$";
        QTest::newRow("folder is a link to a folder") << "link to a folder" << false << notAFolder;
        QTest::newRow("folder is a file") << "a file" << false << notAFolder;
        // zip would write a zip that fails its test, every run.
        const QString del = "^The zip tool can't store the name %1, as it holds a DEL character\\. The folder was "
                            "left in place\\.$";
        // An octal escape takes at most three digits, so \177 ends before the b. The message is a
        // pattern, hence the escaped dots.
        QTest::newRow("DEL in a file's name") << "sub/a\177b.cos" << false << del.arg("sub/a\177b\\.cos");
        // The folder carries the DEL, so the message names the folder and not the file in it.
        QTest::newRow("DEL in a folder's name") << "a\177b/c.cos" << false << del.arg("a\177b");
    }
    void zipFailureChangesNothing()
    {
        QFETCH(QString, setup);
        QFETCH(bool, asNobody);
        QFETCH(QString, message);

        // Lives until the test function returns, so the volume is still there for the last
        // snapshot and is given up before cleanup() deletes the tree.
        std::unique_ptr<ScratchVolume> disk;
        if (setup == "small disk") {
            disk = std::make_unique<ScratchVolume>(parent / "disk", ScratchVolume::Kind::tmpfs, "200k");
            if (!disk->mounted())
                QSKIP("Mounting a small tmpfs needs root");
            // Moves the whole session onto the small disk; from here on folder and zipPath lie
            // there.
            useParent(parent / "disk");
            fs::create_directories(folder);
            writeFile(folder / "photo.cos", randomBytes(120'000, 1));
        } else if (setup == "link to a folder") {
            populate(parent / "Elsewhere", {"a.txt", "sub/s.txt"});
            // The relative target is looked up beside the link, so it leads to the Elsewhere
            // folder made above.
            fs::create_directory_symlink("Elsewhere", folder);
        } else if (setup == "a file") {
            writeFile(folder, "a file named like the folder");
        } else if (setup.contains('\177')) { // a name holding DEL
            populate(folder, {"a.txt", setup.toLocal8Bit()});
        } else if (setup != "no folder") {
            populate(folder, {"a.txt", "sub/s.txt"});
        }
        // Apart from this one setup, an older zip is in place, so each failure also has to leave
        // it alone.
        if (setup == "zip is a folder")
            populate(zipPath, {"kept.txt"});
        else
            writeFile(zipPath, "an older zip");
        // Root passes over permission bits, so the rows about permissions must run as another
        // user, who needs to own the files first.
        if (asNobody)
            Unprivileged::handOver(parent);
        if (setup.endsWith(" 555") || setup.endsWith(" 000")) {
            const QStringList parts = setup.split(' ');
            // "parent 555" means the session folder and any other path lies in CaptureOne. The
            // mode comes last, as a folder without write permission could no longer be filled by
            // an ordinary user.
            const fs::path target = parts[0] == "parent" ? parent : folder / parts[0].toStdString();
            fs::permissions(target, fs::perms(parts[1].toInt(nullptr, 8)));
        }
        const auto before = snapshot(parent);

        // Returns std::string, the form in which Unprivileged::run hands back its result, so both
        // ways of running share one function.
        const auto zip = [&] { return outcome([&] { zipInPlace(folder); }).toStdString(); };
        const QString result = QString::fromStdString(asNobody ? Unprivileged::run(zip) : zip());

        QVERIFY2(QRegularExpression(message).match(result).hasMatch(), qPrintable(result));
        // Covers the work folder as well: had it been left behind, it would appear as an added
        // item.
        QCOMPARE(snapshot(parent), before);
    }

    // A zip made when the folder was whole, compared with the folder as it is.
    void verify_data()
    {
        QTest::addColumn<QByteArrayList>("files");
        QTest::addColumn<QByteArrayList>("entries");
        QTest::addColumn<QString>("message"); // "%1": the first of `missing` the walk meets
        QTest::addColumn<QByteArrayList>("missing");
        // The %1 stays in the text until the test knows which missing file the walk meets first.
        const QString left = " in the zip (e.g. %1). The folder was left in place.";

        QTest::newRow("everything named")
            << QByteArrayList{"a.txt", "sub/b.txt"}
            << QByteArrayList{"CaptureOne/", "CaptureOne/a.txt", "CaptureOne/sub/", "CaptureOne/sub/b.txt"} << "ok"
            << QByteArrayList{};
        QTest::newRow("empty subfolder with its entry")
            << QByteArrayList{"a.txt", "empty/"} << QByteArrayList{"CaptureOne/a.txt", "CaptureOne/empty/"} << "ok"
            << QByteArrayList{};
        // No file is lost with an empty folder, so verify() accepts it. With a FolderRecord a
        // newly made empty folder does count, as madeAfterTheRecord() shows.
        QTest::newRow("empty subfolder without an entry")
            << QByteArrayList{"a.txt", "empty/"} << QByteArrayList{"CaptureOne/a.txt"} << "ok" << QByteArrayList{};
        // The comparison goes one way: what is in the folder must be in the zip, while extra
        // entries do no harm.
        QTest::newRow("entries with no file")
            << QByteArrayList{"a.txt"} << QByteArrayList{"CaptureOne/a.txt", "CaptureOne/gone.txt", "Other/x"} << "ok"
            << QByteArrayList{};
        QTest::newRow("one file missing")
            << QByteArrayList{"a.txt", "sub/new.txt"} << QByteArrayList{"CaptureOne/a.txt", "CaptureOne/sub/"}
            << "1 file isn't" + left << QByteArrayList{"sub/new.txt"};
        QTest::newRow("three files missing")
            << QByteArrayList{"a.txt", "b.txt", "sub/c.txt", "sub/d.txt"} << QByteArrayList{"CaptureOne/b.txt"}
            << "3 files aren't" + left << QByteArrayList{"a.txt", "sub/c.txt", "sub/d.txt"};
        // Both links are reported missing as items of their own, the dangling one too, so neither
        // is judged by its target.
        QTest::newRow("hidden file and links count")
            << QByteArrayList{"a.txt", ".DS_Store", "link -> a.txt", "dangling -> nowhere"}
            << QByteArrayList{"CaptureOne/a.txt"} << "3 files aren't" + left
            << QByteArrayList{".DS_Store", "link", "dangling"};
        // Followed, to-sub would show b.txt a second time; as an item it needs an entry of its own
        // name.
        QTest::newRow("link to a folder is an item, not followed")
            << QByteArrayList{"sub/b.txt", "to-sub -> sub"} << QByteArrayList{"CaptureOne/sub/b.txt"}
            << "1 file isn't" + left << QByteArrayList{"to-sub"};
        QTest::newRow("link to a folder named")
            << QByteArrayList{"sub/b.txt", "to-sub -> sub"}
            << QByteArrayList{"CaptureOne/sub/b.txt", "CaptureOne/to-sub"} << "ok" << QByteArrayList{};
        // The same word in two Unicode spellings, an e with a combining accent against a single
        // letter. They count as one name, so a zip that stored the other form does not look
        // incomplete.
        QTest::newRow("decomposed file, precomposed entry")
            << QByteArrayList{"cafe\xcc\x81.cos"} << QByteArrayList{"CaptureOne/caf\xc3\xa9.cos"} << "ok"
            << QByteArrayList{};
        QTest::newRow("precomposed file, decomposed entry")
            << QByteArrayList{"caf\xc3\xa9/x.cos"} << QByteArrayList{"CaptureOne/cafe\xcc\x81/x.cos"} << "ok"
            << QByteArrayList{};
        // The byte 0xFF can't be decoded and becomes U+FFFD. The entry holds that character
        // already, so the two match after decoding.
        QTest::newRow("invalid byte, entry decoded alike")
            << QByteArrayList{"bad\xff.cos"} << QByteArrayList{"CaptureOne/bad\xef\xbf\xbd.cos"} << "ok"
            << QByteArrayList{};
        QTest::newRow("letter case of a file") << QByteArrayList{"A.txt"} << QByteArrayList{"CaptureOne/a.txt"}
                                               << "1 file isn't" + left << QByteArrayList{"A.txt"};
        // Case counts in the folder's own name too: with captureone for CaptureOne no entry
        // matches, and both files are reported.
        QTest::newRow("letter case of the folder")
            << QByteArrayList{"a.txt", "sub/b.txt"}
            << QByteArrayList{"captureone/", "captureone/a.txt", "captureone/sub/", "captureone/sub/b.txt"}
            << "2 files aren't" + left << QByteArrayList{"a.txt", "sub/b.txt"};
    }
    void verify()
    {
        QFETCH(QByteArrayList, files);
        QFETCH(QByteArrayList, entries);
        QFETCH(QString, message);
        QFETCH(QByteArrayList, missing);
        populate(folder, files);
        // Names alone are at stake here: every file is as empty as the index
        // says, which records no time.
        for (const auto &entry : fs::recursive_directory_iterator(folder))
            if (entry.symlink_status().type() == fs::file_type::regular)
                fs::resize_file(entry.path(), 0);
        // Built by hand and not by the zip tool, so an entry can bear a name that differs from the
        // file's, such as the other Unicode spelling.
        ZipBuilder zip;
        for (const QByteArray &entry : entries)
            zip.add(entry.toStdString());
        zip.write(zipPath);

        // With several files missing, the example depends on the walk's order, so it is asked for
        // here, after the folder has its final content.
        const QString expected =
            missing.isEmpty() ? message : message.arg(QString::fromUtf8(firstMet(folder, missing)));
        QCOMPARE(outcome([&] { Zipper::verify(zipPath, folder, {}); }), expected);
    }

    void verifyWithoutFolder()
    {
        // A zip exists but its folder does not. That must be an error with the system's reason,
        // since "nothing is missing" would be just as true of an empty folder.
        ZipBuilder().add("CaptureOne/a.txt").write(zipPath);

        QCOMPARE(outcome([&] { Zipper::verify(zipPath, folder, {}); }),
                 "Couldn't read CaptureOne to check the zip against it: No such file or directory");
    }

    void checkFindsFileAddedAfterZipping()
    {
        populate(folder, {"a.txt", "sub/b.txt"});
        zipInPlace(folder);
        populate(folder, {"sub/new.txt"});

        QCOMPARE(outcome([&] { Zipper::check(zipPath, folder, {}); }),
                 "1 file isn't in the zip (e.g. sub/new.txt). The folder was left in place.");
    }

    // A file rewritten at its size after zipping, its time set back, keeps
    // the stamp it had where the volume keeps times to the second (exFAT):
    // there the zip's CRC tells, and a folder left as it was still may go.
    void rewriteThatKeepsItsStamp_data()
    {
        QTest::addColumn<ScratchVolume::Kind>("kind");
        QTest::addColumn<bool>("rewrite");
        QTest::addColumn<QString>("found");
        const QString differs = "The folder changed after zipping: 1 file differs from the zip (e.g. sub/b.txt).";
        // The change is made the same way on both volumes, so the two rows differ only in what the
        // file system keeps of it.
        QTest::newRow("tmpfs, rewritten") << ScratchVolume::Kind::tmpfs << true << differs;
        QTest::newRow("exFAT, rewritten") << ScratchVolume::Kind::exfat << true << differs;
        QTest::newRow("exFAT, as it was") << ScratchVolume::Kind::exfat << false << "none";
    }
    void rewriteThatKeepsItsStamp()
    {
        QFETCH(ScratchVolume::Kind, kind);
        QFETCH(bool, rewrite);
        QFETCH(QString, found);
        const fs::path volume = parent / "volume";
        const ScratchVolume mount(volume, kind, "8m");
        if (!mount.mounted())
            QSKIP("this volume can't be mounted here (needs root, a loop device and FUSE)");
        useParent(volume);
        populate(folder, {"a.txt", "sub/b.txt"});
        // Taken before zipping, so anything that changes from then on can be told from the state
        // that went into the zip.
        const FolderRecord record = FolderRecord::take(folder, {});
        // Not given its name: exFAT through FUSE renames no file safely.
        PendingZip pending = Zipper::zip(folder, {}, {});
        QCOMPARE(outcome([&] { Zipper::check(pending.zip(), folder, {}); }), "ok");
        if (rewrite) {
            const fs::path file = folder / "sub/b.txt";
            struct stat before;
            QCOMPARE(::stat(file.c_str(), &before), 0);
            // The same number of bytes, all E, so the size gives nothing away.
            writeFile(file, std::string(std::size_t(before.st_size), 'E'));
            // UTIME_OMIT leaves the access time alone and the second value puts the modification
            // time back. The change time can't be set this way; the system moves it on by itself.
            const timespec times[2] = {{0, UTIME_OMIT}, before.st_mtim};
            QCOMPARE(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
        }
        // An empty optional means that folder and zip agree. Otherwise the phrase tells what
        // differs, without the closing sentence that check() adds.
        const std::optional<Phrase> differences = Zipper::differences(pending.zip(), folder, "CaptureOne", &record, {});
        QCOMPARE(differences ? QString::fromStdString(differences->english()) : "none", found);
    }

    // What is made in the folder after its record keeps it, an empty
    // folder too.
    void madeAfterTheRecord_data()
    {
        QTest::addColumn<QByteArrayList>("made");
        QTest::addColumn<QString>("found");
        QTest::newRow("nothing") << QByteArrayList{} << "none";
        // There is no file to count, so the message speaks of a folder; in the next row the new
        // file is named and its folder isn't mentioned separately.
        QTest::newRow("an empty folder") << QByteArrayList{"New Album/"}
                                         << "1 folder isn't in the zip (e.g. New Album).";
        QTest::newRow("a file in a new folder")
            << QByteArrayList{"New Album/x.cos"} << "1 file isn't in the zip (e.g. New Album/x.cos).";
    }
    void madeAfterTheRecord()
    {
        QFETCH(QByteArrayList, made);
        QFETCH(QString, found);
        // The empty folder made here is part of the record and the zip, so the first row finds no
        // difference despite it.
        populate(folder, {"a.txt", "sub/b.txt", "empty/"});
        const FolderRecord record = FolderRecord::take(folder, {});
        zipInPlace(folder);
        populate(folder, made);
        const std::optional<Phrase> differences = Zipper::differences(zipPath, folder, "CaptureOne", &record, {});
        QCOMPARE(differences ? QString::fromStdString(differences->english()) : "none", found);
    }

    // A file written to after zipping must keep its folder: its size or its
    // time, to the second, tells. The contents are not read again.
    void verifyComparesSizeAndTime_data()
    {
        // A fixed time is needed where the row depends on whole seconds or on a date outside the
        // usual range.
        QTest::addColumn<qint64>("timeBefore"); // a.cos's time when zipped, 0: now
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        // Two places to fill: the count with its verb, then the example.
        const QString changed =
            "The folder changed after zipping: %1 from the zip (e.g. %2). The folder was left in place.";
        QTest::newRow("unchanged") << qint64(0) << ""
                                   << "ok";
        QTest::newRow("appended to") << qint64(0) << "append" << changed.arg("1 file differs", "a.cos");
        QTest::newRow("cut short") << qint64(0) << "truncate" << changed.arg("1 file differs", "a.cos");
        QTest::newRow("replaced, same size, newer time")
            << qint64(0) << "same size +10 s" << changed.arg("1 file differs", "a.cos");
        QTest::newRow("same size, older time") << qint64(0) << "time -10 s" << changed.arg("1 file differs", "a.cos");
        // The starting time has no fraction, so half a second more stays within the second the zip
        // recorded and must not count as a change.
        QTest::newRow("touched within the same second") << qint64(1'700'000'000) << "time +0.5 s"
                                                        << "ok";
        QTest::newRow("same size and time, other bytes") << qint64(0) << "same size +0 s"
                                                         << "ok";
        // arg() with two values fills both places in one pass, so the %1 given as the example
        // stays in the text and is filled in the test with the file met first.
        QTest::newRow("two files changed") << qint64(0) << "append both" << changed.arg("2 files differ", "%1");
        QTest::newRow("a file added") << qint64(0) << "add"
                                      << "1 file isn't in the zip (e.g. sub/new.cos). The folder was left in place.";
        // Times the "UT" field can't hold: the size alone must agree.
        QTest::newRow("before 1970, kept") << qint64(-315'619'200) << ""
                                           << "ok";
        // The time is set back after the append, so this row shows that size is still compared
        // where the time can't be.
        QTest::newRow("before 1970, appended to")
            << qint64(-315'619'200) << "append" << changed.arg("1 file differs", "a.cos");
        // Larger than 2,147,483,647, the highest value of a signed 32-bit number of seconds.
        QTest::newRow("past 2038, kept") << qint64(2'208'988'800) << ""
                                         << "ok";
    }
    void verifyComparesSizeAndTime()
    {
        QFETCH(qint64, timeBefore);
        QFETCH(QString, change);
        QFETCH(QString, message);
        populate(folder, {"a.cos", "sub/b.cos"});
        // Sets the modification time only. A QVERIFY that fails in here leaves just this function,
        // with the test marked as failed.
        const auto setTime = [](const fs::path &file, std::int64_t seconds, long nanoseconds) {
            const timespec times[2] = {{0, UTIME_OMIT}, {time_t(seconds), nanoseconds}};
            QVERIFY(::utimensat(AT_FDCWD, file.c_str(), times, AT_SYMLINK_NOFOLLOW) == 0);
        };
        const auto timeOf = [](const fs::path &file) {
            struct stat status;
            ::lstat(file.c_str(), &status);
            return std::int64_t(status.st_mtime);
        };
        if (timeBefore != 0)
            setTime(folder / "a.cos", timeBefore, 0);
        zipInPlace(folder);
        // Proves that zip and folder agreed at first, so a difference found later comes from the
        // change alone.
        QCOMPARE(outcome([&] { Zipper::check(zipPath, folder, {}); }), "ok");

        const fs::path a = folder / "a.cos";
        const std::int64_t zipped = timeOf(a);
        // The old time is put back after writing, so only the size can tell that a.cos changed.
        if (change == "append" || change == "append both") {
            std::ofstream(a, std::ios::app) << "more";
            setTime(a, zipped, 0);
        }
        if (change == "append both")
            std::ofstream(folder / "sub/b.cos", std::ios::app) << "more";
        // Down to 3 bytes from the 17 of "contents of a.cos".
        if (change == "truncate")
            fs::resize_file(a, 3);
        if (change.startsWith("same size")) {
            // Other bytes in the same number; whether this is noticed depends on the time set in
            // the next step.
            writeFile(a, std::string(fs::file_size(a), 'X'));
            // "same size +10 s" splits into four words and the third, +10, is added to the zipped
            // time. For +0 the time ends up as it was.
            setTime(a, zipped + change.split(' ')[2].toInt(), 0);
        }
        if (change == "time -10 s")
            setTime(a, zipped - 10, 0);
        if (change == "time +0.5 s")
            setTime(a, zipped, 500'000'000);
        if (change == "add")
            populate(folder, {"sub/new.cos"});
        const auto before = snapshot(parent);

        const QString expected = change == "append both"
                                     ? message.arg(QString::fromUtf8(firstMet(folder, {"a.cos", "sub/b.cos"})))
                                     : message;
        QCOMPARE(outcome([&] { Zipper::verify(zipPath, folder, {}); }), expected);
        // verify() only reads: neither the zip nor the folder may be touched, whatever it finds.
        QCOMPARE(snapshot(parent), before);
    }

    // A zip without "UT" fields holds the DOS time: local, in two-second steps.
    void verifyDosTime_data()
    {
        QTest::addColumn<QDateTime>("file");
        QTest::addColumn<QDateTime>("recorded");
        QTest::addColumn<QString>("message");
        // The 30 is even, so this time fits the two-second steps exactly and the rows can move to
        // both sides of it.
        const QDateTime at(QDate(2024, 5, 17), QTime(13, 45, 30), Qt::LocalTime);
        const QString changed =
            "The folder changed after zipping: 1 file differs from the zip (e.g. a.cos). The folder was left in place.";
        QTest::newRow("same time") << at << at << "ok";
        // The file says second 29 and the zip 30, as when a packer rounds up. The next row has 31
        // against 30; both lie less than one step away.
        QTest::newRow("odd second rounded up") << at.addSecs(-1) << at << "ok";
        QTest::newRow("odd second rounded down") << at.addSecs(1) << at << "ok";
        // 32 against 30 is a whole step, which rounding can't explain.
        QTest::newRow("two seconds newer") << at.addSecs(2) << at << changed;
        QTest::newRow("an hour older") << at.addSecs(-3600) << at << changed;
        // DOS dates begin with 1980, so an older file is recorded with the first moment they can
        // hold and must not count as changed.
        QTest::newRow("file before 1980") << QDateTime(QDate(1975, 3, 1), QTime(12, 0), Qt::LocalTime)
                                          << QDateTime(QDate(1980, 1, 1), QTime(0, 0), Qt::LocalTime) << "ok";
    }
    void verifyDosTime()
    {
        QFETCH(QDateTime, file);
        QFETCH(QDateTime, recorded);
        QFETCH(QString, message);
        populate(folder, {"a.cos"});
        const timespec times[2] = {{0, UTIME_OMIT}, {time_t(file.toSecsSinceEpoch()), 0}};
        QVERIFY(::utimensat(AT_FDCWD, (folder / "a.cos").c_str(), times, 0) == 0);
        ZipBuilder zip;
        // The true size is recorded, so the times alone decide the result.
        zip.add("CaptureOne/a.cos", std::uint32_t(fs::file_size(folder / "a.cos")));
        const QDate date = recorded.date();
        const QTime time = recorded.time();
        // Years since 1980 go above bit 9, the month above bit 5 and the day below. For 17 May
        // 2024 that is 44 * 512 + 5 * 32 + 17 = 22705.
        zip.headers[0].dosDate = std::uint16_t((date.year() - 1980) << 9 | date.month() << 5 | date.day());
        // Hours go above bit 11, minutes above bit 5 and half the seconds below. For 13:45:30 that
        // is 13 * 2048 + 45 * 32 + 15 = 28079.
        zip.headers[0].dosTime = std::uint16_t(time.hour() << 11 | time.minute() << 5 | time.second() / 2);
        zip.write(zipPath);

        QCOMPARE(outcome([&] { Zipper::verify(zipPath, folder, {}); }), message);
    }

    // A zip saved under the name between the older one's setting aside and
    // the rename is somebody else's: it stays, and nothing takes its place.
    void zipNeverReplacesAZipThatAppeared()
    {
        populate(folder, {"a.txt", "sub/b.txt"});
        writeFile(zipPath, "an older zip");
        const fs::path trash = parent.parent_path() / "Trash";
        // Does what a trash does, then saves another zip under the freed name before returning,
        // which puts it exactly between the two steps of install().
        const auto setAsideWhileOneAppears = [&](const fs::path &item) {
            fs::create_directories(trash);
            fs::rename(item, trash / item.filename());
            writeFile(zipPath, "a zip someone else just saved");
        };

        QCOMPARE(outcome([&] { zipInPlace(folder, setAsideWhileOneAppears); }),
                 "Couldn't save CaptureOne.zip: File exists");
        QCOMPARE(readFile(zipPath), "a zip someone else just saved");
        // The older zip had already been moved when the rename was refused, so it is in the Trash
        // and can be found there.
        QCOMPARE(readFile(trash / "CaptureOne.zip"), "an older zip");
        QCOMPARE(listing(parent), (QStringList{"CaptureOne", "CaptureOne.zip"}));
    }

    // On FUSE mounts that refuse RENAME_NOREPLACE the zip takes its name as
    // a hard link, under which unionfs-fuse, as sshfs, makes up another
    // inode number: it is still the zip that was made.
    void zipTakesItsNameOnFuse_data()
    {
        QTest::addColumn<ScratchVolume::Kind>("kind");
        QTest::newRow("bindfs") << ScratchVolume::Kind::bindfs;
        QTest::newRow("unionfs-fuse") << ScratchVolume::Kind::unionfs;
    }
    void zipTakesItsNameOnFuse()
    {
        QFETCH(ScratchVolume::Kind, kind);
        const fs::path volume = parent / "volume";
        // Declared before the work in the volume begins and destroyed when the test returns, so
        // the mount covers every access below.
        const ScratchVolume mount(volume, kind);
        if (!mount.mounted())
            QSKIP("this volume can't be mounted here (needs root and FUSE)");
        // Comes after the mount; made earlier, the session would lie in the folder beneath it and
        // be hidden.
        useParent(volume);
        populate(folder, {"a.txt", "sub/b.txt"});
        const auto before = snapshot(folder);

        // The zip's identity has to be judged without relying on its inode number, or this would
        // end with the message about a replaced zip.
        QCOMPARE(outcome([&] { zipInPlace(folder); }), "ok");
        QCOMPARE(listing(parent), (QStringList{"CaptureOne", "CaptureOne.zip"}));
        QVERIFY(Fixture::zipIsSound(zipPath));
        QCOMPARE(snapshot(folder), before);
    }

    // Where the volume renames a file only by replacing (exFAT through FUSE:
    // no RENAME_NOREPLACE, no hard links), the new zip never takes the name
    // and an older one never moves: the folder stays, and nothing is left.
    void zipOnADriveWithoutSafeRenames_data()
    {
        QTest::addColumn<bool>("older");
        QTest::addColumn<QString>("message");
        QTest::newRow("no zip there") << false
                                      << "Couldn't save CaptureOne.zip: this drive can't rename a file without a risk "
                                         "of replacing one put there meanwhile (Operation not permitted). The folder "
                                         "was left in place.";
        // The refusing callback takes no part in the older zip's fate alone: keeping it beside
        // under another name needs a rename as well, and that is what this drive refuses.
        QTest::newRow("an older zip there, no Trash")
            << true
            << "A CaptureOne.zip is already here and couldn't be moved away (%1: Operation not permitted). "
               "The folder was left in place.";
    }
    void zipOnADriveWithoutSafeRenames()
    {
        QFETCH(bool, older);
        QFETCH(QString, message);
        const fs::path volume = parent / "volume";
        const ScratchVolume mount(volume, ScratchVolume::Kind::exfat, "8m");
        if (!mount.mounted())
            QSKIP("exFAT can't be mounted here (needs root, a loop device and FUSE)");
        useParent(volume);
        populate(folder, {"a.txt", "sub/b.txt"});
        if (older)
            writeFile(zipPath, "an older zip");
        const auto before = snapshot(parent);

        // The first row has no %1, so arg() leaves its text unchanged. The second names the older
        // zip by its full path.
        QCOMPARE(outcome([&] { zipInPlace(folder); }), message.arg(QString::fromStdString(zipPath.native())));
        QCOMPARE(snapshot(parent), before);
    }

    // A zip put in place of the one the tool made, even one that passes the
    // check, never takes the name, and the folder stays.
    void zipPutInPlaceOfTheNewOneIsRefused()
    {
        populate(folder, {"a.txt", "sub/b.txt"});
        PendingZip pending = Zipper::zip(folder, {}, {});
        const fs::path other = parent / "other.zip";
        // Copied beside and then renamed over the pending zip, so the path is the same and the
        // contents are equal but the file is another one. check() looks at contents and passes;
        // install() must notice.
        fs::copy_file(pending.zip(), other);
        fs::rename(other, pending.zip()); // the same contents, another file

        QCOMPARE(outcome([&] { Zipper::check(pending.zip(), folder, {}); }), "ok");
        QCOMPARE(outcome([&] { Zipper::install(pending, folder, refuseSetAside); }),
                 "The new zip was replaced by another file before it was saved. The folder was left in place.");
        // pending is still alive here, so its work folder is expected in the listing; what must be
        // absent is CaptureOne.zip.
        QCOMPARE(listing(parent), (QStringList{pending.folder().filename().c_str(), "CaptureOne"}));
    }

    // Folders on CIFS shares and some FUSE mounts claim link counts that say
    // nothing of their subfolders; every file beneath is still found.
    void verifyWhereFolderLinkCountsAreMadeUp()
    {
        populate(folder, {"a.txt", "Cache/Proxies/p.cop", "Settings/s.cos", "link -> a.txt"});
        zipInPlace(folder);
        // Beside the session and not within it, so the view does not show itself.
        const fs::path view = parent.parent_path() / "view";
        const FakedLinkCounts mount(parent, view);
        if (!mount.mounted())
            QSKIP("no FUSE view can be mounted here (needs root, /dev/fuse and python3-fusepy)");
        struct stat status;
        QVERIFY(::stat((view / "CaptureOne").c_str(), &status) == 0);
        // By Unix custom a folder has two links plus one for each subfolder, which would be 4 with
        // Cache and Settings. A walk that trusts the 2 would take it for a folder without
        // subfolders and miss the files beneath.
        QCOMPARE(status.st_nlink, nlink_t(2));

        QCOMPARE(outcome([&] { Zipper::check(view / "CaptureOne.zip", view / "CaptureOne", {}); }), "ok");
        // Added in the real folder and looked for through the view, three levels down where a walk
        // cut short would not get.
        populate(folder, {"Cache/Proxies/new.cop"});
        QCOMPARE(outcome([&] { Zipper::verify(view / "CaptureOne.zip", view / "CaptureOne", {}); }),
                 "1 file isn't in the zip (e.g. Cache/Proxies/new.cop). The folder was left in place.");
    }

    void checkRejectsDamagedZip()
    {
        const std::string data = randomBytes(64'000, 2);
        populate(folder, {"a.txt"});
        writeFile(folder / "photo.cos", data);
        zipInPlace(folder);
        // Names, sizes and times still agree after this; only reading the packed data against its
        // CRC can tell.
        corrupt(zipPath, data);
        const auto before = snapshot(parent);

        QCOMPARE(outcome([&] { Zipper::check(zipPath, folder, {}); }), "CRC error in CaptureOne/photo.cos.");
        QCOMPARE(snapshot(parent), before);
    }

    // What the zip tool quietly leaves out of a zip must never pass.
    void unreadableInsideFolder_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("message");
        // named in the folder, with the system's reason
        const QString unreadable = "Couldn't read %1 to check the zip against it: Permission denied";
        // The modes take away different things: 0000 everything, 0111 the listing of names, and
        // 0444 access to the items whose names can still be listed.
        QTest::newRow("subfolder unreadable") << "locked" << 0000 << unreadable.arg("locked");
        QTest::newRow("subfolder only searchable") << "locked" << 0111 << unreadable.arg("locked");
        // An empty item joined to the folder's path means the folder itself, so the message names
        // CaptureOne.
        QTest::newRow("the folder itself unreadable") << "" << 0000 << unreadable.arg("CaptureOne");
        // The name l.txt can be read but not the file's details, so here the file is reported and
        // not its folder.
        QTest::newRow("subfolder listable, not searchable") << "locked" << 0444 << unreadable.arg("locked/l.txt");
    }
    void unreadableInsideFolder()
    {
        QFETCH(QString, item);
        QFETCH(int, mode);
        QFETCH(QString, message);
        populate(folder, {"a.txt", "locked/l.txt"});
        writeFile(zipPath, "an older zip");
        Unprivileged::handOver(parent);
        fs::permissions(folder / item.toStdString(), fs::perms(mode));
        const auto before = snapshot(folder);

        // Runs as another user, as root would read the locked folder regardless. Whichever step
        // meets the locked item first ends the run, and its message is what comes back.
        const std::string result = Unprivileged::run([&] {
            return outcome([&] {
                       zipInPlace(folder);
                       Zipper::check(zipPath, folder, {});
                   })
                .toStdString();
        });

        QCOMPARE(QString::fromStdString(result), message);
        // The zip in this listing is the older one, as the next line shows; no work folder is
        // left.
        QCOMPARE(listing(parent), (QStringList{"CaptureOne", "CaptureOne.zip"}));
        QCOMPARE(readFile(zipPath), "an older zip");
        QCOMPARE(snapshot(folder), before);
    }

    // A cancelled run never starts anything and never reports a failure,
    // even where one is waiting to be found.
    void cancelledBeforeStart()
    {
        // Prepares two failures, a damaged zip and a file the zip lacks, so each call below would
        // have something to report if it looked before asking for the cancel.
        populate(folder, {"a.txt"});
        const std::string data = randomBytes(64'000, 3);
        writeFile(folder / "photo.cos", data);
        zipInPlace(folder);
        corrupt(zipPath, data);
        populate(folder, {"added.txt"});
        const auto before = snapshot(parent);
        std::stop_source source;
        source.request_stop();

        QCOMPARE(outcome([&] { Zipper::zip(folder, {}, source.get_token()); }), "Cancelled");
        QCOMPARE(outcome([&] { Zipper::check(zipPath, folder, source.get_token()); }), "Cancelled");
        QCOMPARE(outcome([&] { Zipper::verify(zipPath, folder, source.get_token()); }), "Cancelled");
        QCOMPARE(snapshot(parent), before);
    }

    void cancelWhileZipping_data()
    {
        QTest::addColumn<bool>("ignoresTerm");
        QTest::newRow("tool ends on SIGTERM") << false;
        // A stopped tool can't act on SIGTERM, so it is killed and leaves its scratch file.
        QTest::newRow("tool killed") << true;
    }
    void cancelWhileZipping()
    {
        QFETCH(bool, ignoresTerm);
        fs::create_directories(folder);
        // 30 MB that don't compress keep the tool busy long enough for the cancel to fall in the
        // middle of its work.
        for (unsigned k = 0; k < 3; ++k)
            writeFile(folder / ("photo" + std::to_string(k) + ".cos"), randomBytes(10'000'000, k));
        writeFile(zipPath, "an older zip");
        // Named much like a scratch file of the zip tool, so a clean-up that goes by name alone
        // would delete it and the last snapshot would show that.
        writeFile(parent / "ziOTHER1", "someone else's scratch file");
        const auto before = snapshot(parent);
        // /proc shows resolved paths, so zipToolIn() needs the session's path without links.
        const fs::path where = fs::canonical(parent);
        std::stop_source source;
        std::atomic<bool> toolStopped = false;

        // The thread has two tokens: done, its own, tells it to give up waiting, and source is the
        // one that cancels the zipping.
        std::jthread canceller([&](std::stop_token done) {
            const auto toolIsWriting = [&] { // its scratch file in our work folder
                for (const QString &name : listing(parent))
                    if (name.startsWith(".CaptureOne-zip-") && !listing(parent / name.toStdString()).isEmpty())
                        return true;
                return false;
            };
            while (!done.stop_requested() && !toolIsWriting())
                std::this_thread::sleep_for(2ms);
            // Must come before the request: once the cancel is under way the tool might end before
            // it could be stopped.
            if (ignoresTerm)
                if (const pid_t tool = zipToolIn(where))
                    toolStopped = ::kill(tool, SIGSTOP) == 0;
            source.request_stop();
        });
        const QString result = outcome([&] { Zipper::zip(folder, {}, source.get_token()); });
        // Frees the thread if zipping ended before a scratch file was seen; otherwise its loop
        // would run on and the join would not return.
        canceller.request_stop();

        QCOMPARE(result, "Cancelled");
        // Shows that the second row really found and stopped the tool. The value was stored before
        // the cancel was requested, and the result above was Cancelled, so it is settled by now
        // without a join.
        QCOMPARE(toolStopped.load(), ignoresTerm);
        QCOMPARE(snapshot(parent), before);
    }

    // Why a name holding DEL is refused: the zip tool writes a zip that
    // fails its test. Should it ever store such names, they may be let through.
    void zipToolCannotStoreDel()
    {
        populate(folder, {"a\177b.cos"});
        // The tool reports no error here, so its exit status gives no warning and only the test of
        // the finished zip reveals the damage.
        QCOMPARE(Fixture::zipSidecar(parent), std::string());
        QVERIFY(!Fixture::zipIsSound(zipPath));
    }

    void namesRoundTrip_data()
    {
        QTest::addColumn<QByteArray>("locale");
        QTest::newRow("C") << QByteArray("C");
        QTest::newRow("C.UTF-8") << QByteArray("C.UTF-8");
    }
    void namesRoundTrip()
    {
        QFETCH(QByteArray, locale);
        // Kept in a variable until the test ends, so the Python reader and the checks below run in
        // this locale too.
        const Locale using_(locale.constData());
        // The -2 keeps the decomposed name apart from the composed one even after normalising.
        // "bad\xff" is a literal of its own because the b of byte is a hex digit and would be read
        // as part of the escape.
        const QByteArrayList names{"plain.txt", "caf\xc3\xa9.cos", "cafe\xcc\x81-2.cos",
                                   "bad\xff"
                                   "byte.cos",
                                   "tab\there\nnewline.cos"};
        populate(folder, names);

        zipInPlace(folder);

        QCOMPARE(outcome([&] { Zipper::check(zipPath, folder, {}); }), "ok");
        // Compares the stored bytes and not decoded names, so a replaced or normalised character
        // would show.
        QByteArrayList stored;
        for (const RawEntry &entry : rawEntries(zipPath))
            stored << entry.name;
        QByteArrayList expected{"CaptureOne/"};
        for (const QByteArray &name : names)
            expected << "CaptureOne/" + name;
        // Both lists are sorted, as the tool adds files in the order the folder lists them.
        std::sort(stored.begin(), stored.end());
        std::sort(expected.begin(), expected.end());
        QCOMPARE(stored, expected);
    }

    void toolOutput_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("lastLine");
        // message() picks the newest line that speaks of an error, written with a small or a
        // capital E, and passes over the tail. lastLine() takes the tail whatever it says.
        QTest::newRow("newest line with error")
            << QStringList{"zip error: first", "zip I/O Error: second", "tail"} << 14 << "zip I/O Error: second"
            << "tail";
        // A warning isn't taken for an error, so message() falls back to the last line.
        QTest::newRow("no line with error") << QStringList{"zip warning: one", "summary"} << 18 << "summary"
                                            << "summary";
        // With no lines at all both make up a sentence from the tool's name and its status.
        QTest::newRow("nothing printed") << QStringList{} << 12 << "zip exited with code 12"
                                         << "zip exited with code 12";
    }
    void toolOutput()
    {
        QFETCH(QStringList, lines);
        QFETCH(int, status);
        QFETCH(QString, message);
        QFETCH(QString, lastLine);
        // Built by hand, so the choice of the line is tested without running a tool.
        ZipRun::Result result{status, {}};
        for (const QString &line : lines)
            result.messages.push_back(line.toStdString());

        QCOMPARE(QString::fromStdString(ToolOutput::message("zip", result).english()), message);
        QCOMPARE(QString::fromStdString(ToolOutput::lastLine("zip", result).english()), lastLine);
    }
};

TOLVANE_TEST_MAIN(ZipperTest)
#include "tst_Zipper.moc"
