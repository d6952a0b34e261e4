#include "Fixture.h"
#include "FuseView.h"
#include "ScratchVolume.h"
#include "TestMain.h"
#include "TreeSnapshot.h"
#include "Unprivileged.h"
#include "core/Cancelled.h"
#include "core/SystemError.h"
#include "engine/Unzipper.h"
#include "engine/ZipIndex.h"
#include "engine/Zipper.h"
#include "platform/Trash.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

void writeFile(const fs::path &path, const std::string &bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Runs a tool to its end; its output on failure.
QString run(const QString &program, const QStringList &arguments, const fs::path &folder,
            const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setWorkingDirectory(QString::fromStdString(folder.native()));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(120'000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return program + " failed: " + QString::fromLocal8Bit(process.readAll());
    return {};
}

// The zip tool on {folder}/CaptureOne, writing {folder}/CaptureOne.zip.
QString zipFolder(const fs::path &folder,
                  const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    return run("/usr/bin/zip", {"-q", "-r", "-y", "CaptureOne.zip", "CaptureOne"}, folder, environment);
}

// Python's zipfile, for what the zip tool would never write. The script sees
// `z` (the zip, open for writing), `outside` (a folder beyond the test's
// tree) and the helpers below.
QString craft(const fs::path &zip, const QString &script, const fs::path &outside = {})
{
    const QString prelude = R"(
import sys, stat, zipfile
outside = sys.argv[2]
def info(name, system=3, mode=0o644, kind=stat.S_IFREG):
    i = zipfile.ZipInfo(name)
    i.create_system = system
    i.compress_type = zipfile.ZIP_DEFLATED
    i.external_attr = (kind | mode) << 16
    return i
def f(name, data='x', system=3, mode=0o644): z.writestr(info(name, system, mode), data)
def d(name, mode=0o755): z.writestr(info(name, 3, mode, stat.S_IFDIR), '')
def link(name, target): z.writestr(info(name, 3, 0o777, stat.S_IFLNK), target)
with zipfile.ZipFile(sys.argv[1], 'w') as z:
)";
    fs::create_directories(zip.parent_path());
    QString body;
    for (const QString &line : script.split('\n'))
        body += "    " + line + "\n";
    return run("/usr/bin/python3",
               {"-c", prelude + body + "    pass\n", QString::fromStdString(zip.native()),
                QString::fromStdString(outside.native())},
               zip.parent_path());
}

// Damages the first data byte of an entry; its index stays as it was.
QString damage(const fs::path &zip, const QString &entry, int byte)
{
    const QString script = QString(R"(
import sys, zipfile, struct
path, name, byte = sys.argv[1], sys.argv[2], int(sys.argv[3])
offset = zipfile.ZipFile(path).getinfo(name).header_offset
data = bytearray(open(path, 'rb').read())
n, x = struct.unpack('<HH', data[offset + 26:offset + 30])
data[offset + 30 + n + x] = byte
open(path, 'wb').write(data)
)");
    return run("/usr/bin/python3", {"-c", script, QString::fromStdString(zip.native()), entry, QString::number(byte)},
               zip.parent_path());
}

bool isTemporary(const fs::path &path) { return path.filename().native().starts_with(".CaptureOne-unzip-"); }

// A folder of the kinds of things a session holds.
void makeSession(const fs::path &folder)
{
    writeFile(folder / "CaptureOne/Settings153/IMG_0001.cos", "settings 1");
    writeFile(folder / "CaptureOne/Cache/Proxies/IMG_0001.cop", std::string(100'000, 'p'));
    writeFile(folder / "CaptureOne/Cache/Thumbnails/IMG 0001.cot", "thumb");
    fs::create_directories(folder / "CaptureOne/Empty");
    fs::create_symlink("Settings153/IMG_0001.cos", folder / "CaptureOne/latest");
}

// Whether the Trash holds an item marked by marker: a folder with a file of
// that name, a file with those bytes or a link to it.
bool trashed(const std::string &marker)
{
    const fs::path files = fs::path(qgetenv("XDG_DATA_HOME").toStdString()) / "Trash/files";
    if (!fs::exists(files))
        return false;
    for (const auto &[name, what] : snapshot(files)) {
        if (fs::path(name).filename() == marker || what == "file " + marker || what == "link to " + marker)
            return true;
    }
    return false;
}

} // namespace

Q_DECLARE_METATYPE(ScratchVolume::Kind)

class UnzipperTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<QTemporaryDir> outsideDir;
    fs::path root;
    fs::path outside;
    fs::path zip;
    std::atomic<std::int64_t> progressed{-1};

    Progress progress()
    {
        return [this](std::int64_t count) { progressed = count; };
    }

    // Unzips the test's zip, setting aside into the real Trash.
    bool unzip(std::stop_token stop = {})
    {
        return Unzipper::unzip(zip, Trash::moveToTrash, progress(), stop).setAside;
    }

    static SetAside mustNotSetAside()
    {
        return [](const fs::path &path) { QFAIL(("set aside " + path.native()).c_str()); };
    }

    QString failure(const fs::path &of, const SetAside &setAside)
    {
        try {
            Unzipper::unzip(of, setAside, progress(), {});
        } catch (const Zipper::Failure &error) {
            return QString::fromStdString(error.message);
        }
        return "no failure";
    }
    QString failure(const SetAside &setAside) { return failure(zip, setAside); }

    // What was at the destination and why it stayed; none when it went.
    std::optional<Unzipper::SetAsideFailed> notSetAside(const fs::path &of, const SetAside &setAside)
    {
        try {
            Unzipper::unzip(of, setAside, progress(), {});
        } catch (const Unzipper::SetAsideFailed &refused) {
            return refused;
        }
        return std::nullopt;
    }

    // An existing CaptureOne folder at the destination, which bad cases
    // must leave where it is.
    void occupyDestination() { writeFile(root / "CaptureOne/kept.txt", "existing session"); }

private slots:
    // The user's options for unzip must change nothing: -: would let a
    // crafted zip write outside its folder.
    void initTestCase()
    {
        qputenv("UNZIP", "-:");
        qputenv("UNZIPOPT", "-:");
    }

    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        outsideDir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid() && outsideDir->isValid());
        root = dir->path().toStdString();
        outside = outsideDir->path().toStdString();
        zip = root / "CaptureOne.zip";
        progressed = -1;
    }

    void cleanup()
    {
        QVERIFY2(fs::is_empty(outside), "something was written outside the test's folder");
        // By bytes: QTemporaryDir can't remove names that aren't UTF-8, nor
        // what lies in read-only folders.
        for (const auto &entry : fs::recursive_directory_iterator(root))
            if (entry.symlink_status().type() == fs::file_type::directory)
                fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
        for (const auto &entry : fs::directory_iterator(root))
            fs::remove_all(entry.path());
    }

    void restoresFolder_data()
    {
        QTest::addColumn<bool>("byZipper");
        QTest::addColumn<QString>("there");
        QTest::addColumn<bool>("setAside");
        QTest::newRow("destination free") << false << "" << false;
        QTest::newRow("CaptureOne folder there") << false << "folder" << true;
        QTest::newRow("file named CaptureOne there") << false << "file" << true;
        QTest::newRow("link named CaptureOne there") << false << "link" << true;
        QTest::newRow("zipped by the zipper") << true << "" << false;
    }
    void restoresFolder()
    {
        QFETCH(bool, byZipper);
        QFETCH(QString, there);
        QFETCH(bool, setAside);
        const fs::path made = root / "made";
        makeSession(made);
        if (byZipper) {
            PendingZip pending = Zipper::zip(made / "CaptureOne", {}, {});
            Zipper::check(pending.zip(), made / "CaptureOne", {});
            Zipper::install(pending, made / "CaptureOne", [](const fs::path &) {});
        } else
            QCOMPARE(zipFolder(made), QString());
        fs::rename(made / "CaptureOne.zip", zip);
        const std::string zipBytes = snapshot(root)["CaptureOne.zip"];

        const std::string marker = std::string("old-") + QTest::currentDataTag() + ".txt";
        if (there == "folder")
            writeFile(root / "CaptureOne" / marker, "old");
        else if (there == "file")
            writeFile(root / "CaptureOne", marker);
        else if (there == "link")
            fs::create_symlink(marker, root / "CaptureOne");

        QCOMPARE(unzip(), setAside);

        COMPARE_SNAPSHOTS(snapshot(root / "CaptureOne"), snapshot(made / "CaptureOne"));
        QCOMPARE(fs::status(root / "CaptureOne").permissions(), fs::status(made / "CaptureOne").permissions());
        QVERIFY(snapshot(root)["CaptureOne.zip"] == zipBytes);
        for (const auto &entry : fs::directory_iterator(root))
            QVERIFY2(!isTemporary(entry.path()), entry.path().c_str());
        QCOMPARE(progressed.load(), std::int64_t(ZipIndex::entries(zip).size())); // a line per entry
        QCOMPARE(trashed(marker), setAside);
    }

    void refusesBeforeExtracting_data()
    {
        QTest::addColumn<QString>("entries");
        QTest::addColumn<QString>("message");
        const QString empty = "The zip is empty, so it was left alone.";
        const QString single = "This zip doesn't hold a single CaptureOne folder, so it was left alone.";
        const QString escapes = "This zip has paths that point outside its folder, so it was left alone.";
        QTest::newRow("empty index") << "" << empty;
        const QString unreadable = "Couldn't read the index of CaptureOne.zip.";
        // unzip would write the Unicode Path field's name, not the header's.
        QTest::newRow("Unicode Path field naming a path outside")
            << "import struct, zlib\ni = info('CaptureOne/z')\nu = b'CaptureOne/../../victim.txt'\n"
               "i.extra = struct.pack('<HHBI', 0x7075, 5 + len(u), 1, zlib.crc32(b'CaptureOne/z')) + u\nz.writestr(i, "
               "'x')"
            << "This zip gives CaptureOne/z a second name, so it was left alone.";
        // unzip would ask for a password on the terminal.
        QTest::newRow("encrypted entry")
            << "f('CaptureOne/a.txt')\nz.close()\ndata = bytearray(open(z.filename, 'rb').read())\n"
               "for signature, at in ((b'PK\\x03\\x04', 6), (b'PK\\x01\\x02', 8)):\n"
               "    data[data.find(signature) + at] |= 1\nopen(z.filename, 'wb').write(data)"
            << "This zip holds encrypted files, so it was left alone.";
        // unzip reads every header, the vet only as many as counted.
        QTest::newRow("end record counting one entry fewer")
            << "f('CaptureOne/a.txt')\nf('CaptureOne/../victim.txt')\nz.close()\ndata = bytearray(open(z.filename, "
               "'rb').read())\n"
               "e = data.rfind(b'PK\\x05\\x06')\ndata[e + 8] -= 1\ndata[e + 10] -= 1\nopen(z.filename, "
               "'wb').write(data)"
            << unreadable;
        // Read in pieces: a scan must not take what the zip claims.
        QTest::newRow("central directory claiming the whole file")
            << "import struct\nz.close()\nout = open(z.filename, 'wb')\nout.truncate(8 << 20)\nout.seek((8 << 20) - "
               "22)\n"
               "out.write(struct.pack('<IHHHHIIH', 0x06054b50, 0, 0, 1, 1, (8 << 20) - 22, 0, 0))\nout.close()"
            << unreadable;
        QTest::newRow("only __MACOSX") << "d('__MACOSX/')\nf('__MACOSX/CaptureOne/._a.txt')" << empty;
        QTest::newRow("folder of another name") << "f('Session/a.txt')" << single;
        QTest::newRow("file at top level") << "f('CaptureOne/a.txt')\nf('a.txt')" << single;
        QTest::newRow("file named like the folder") << "f('CaptureOne')" << single;
        QTest::newRow("name sharing the prefix") << "f('CaptureOne/a.txt')\nf('CaptureOneX/a.txt')" << single;
        QTest::newRow("absolute path") << "f('CaptureOne/a.txt')\nf(outside + '/x')" << single;
        QTest::newRow("absolute CaptureOne") << "f('/CaptureOne/x')" << single;
        QTest::newRow("DOS backslashes") << "f('CaptureOne\\\\a.txt', system=0)" << single;
        QTest::newRow("outside and escaping") << "f('Other/../x')" << single;
        QTest::newRow("dot dot") << "f('CaptureOne/a.txt')\nf('CaptureOne/../x')" << escapes;
        QTest::newRow("deep dot dot") << "f('CaptureOne/a/../../x')" << escapes;
        QTest::newRow("dot dot last") << "f('CaptureOne/a.txt')\nd('CaptureOne/..')" << escapes;
        QTest::newRow("doubled slashes") << "f('CaptureOne//..//' + outside + '/x')" << escapes;
        // unzip would write the second over the first, which would be lost.
        QTest::newRow("one file twice") << "f('CaptureOne/a.cos', 'first')\nf('CaptureOne/a.cos', 'second')"
                                        << "This zip names CaptureOne/a.cos twice, so it was left alone.";
    }
    void refusesBeforeExtracting()
    {
        QFETCH(QString, entries);
        QFETCH(QString, message);
        QCOMPARE(craft(zip, entries, outside), QString());
        occupyDestination();
        const Snapshot before = snapshot(root);

        QCOMPARE(failure(mustNotSetAside()), message);
        COMPARE_SNAPSHOTS(snapshot(root), before);
        QCOMPARE(progressed.load(), -1); // the tool never ran
    }

    // Names the vetting lets through: everything lands in the folder as
    // stored, nothing beside it.
    void acceptsOddNames_data()
    {
        QTest::addColumn<QString>("entries");
        QTest::addColumn<QStringList>("restored");
        QTest::newRow("three dots") << "f('CaptureOne/.../a.txt')" << QStringList{"...", ".../a.txt"};
        QTest::newRow("dots inside names")
            << "f('CaptureOne/a..b/..c')\nf('CaptureOne/c..')" << QStringList{"a..b", "a..b/..c", "c.."};
        // unzip turns backslashes into slashes only in names without one.
        QTest::newRow("DOS backslashes in the folder")
            << "f('CaptureOne/..\\\\..\\\\evil.txt', system=0)" << QStringList{"..\\..\\evil.txt"};
        QTest::newRow("Unix backslash") << "f('CaptureOne/a\\\\b.txt')" << QStringList{"a\\b.txt"};
        QTest::newRow("dot piece") << "f('CaptureOne/./a.txt')" << QStringList{"a.txt"};
        // Names are bytes: two Unicode forms of a name are two files here.
        QTest::newRow("one name in two Unicode forms")
            << "f('CaptureOne/caf\\u00e9.cos', 'first')\nf('CaptureOne/cafe\\u0301.cos', 'second')"
            << QStringList{"cafe\u0301.cos", "caf\u00e9.cos"};
    }
    void acceptsOddNames()
    {
        QFETCH(QString, entries);
        QFETCH(QStringList, restored);
        QCOMPARE(craft(zip, entries, outside), QString());

        QCOMPARE(unzip(), false);

        QStringList names;
        for (const auto &[path, what] : snapshot(root / "CaptureOne"))
            names << QString::fromStdString(path);
        QCOMPARE(names, restored);
        QCOMPARE(snapshot(root).size(), std::size_t(restored.size() + 2)); // and the zip and the folder
    }

    // unzip creates the link, then refuses to write through it ("checkdir
    // error: ... exists but is not directory"), or, the other way round,
    // refuses to put a link over the folder it made; either way it fails.
    void linkWithEntryBeneath_data()
    {
        QTest::addColumn<QString>("entries");
        QTest::addColumn<QString>("says");
        QTest::newRow("link to outside, then beneath")
            << "f('CaptureOne/a.txt')\nlink('CaptureOne/link', outside)\nf('CaptureOne/link/evil.txt')"
            << "CaptureOne/link exists but is not directory";
        QTest::newRow("relative link up, then beneath") << "link('CaptureOne/up', '../..')\nf('CaptureOne/up/evil.txt')"
                                                        << "CaptureOne/up exists but is not directory";
        QTest::newRow("beneath, then link to outside")
            << "f('CaptureOne/link/evil.txt')\nlink('CaptureOne/link', outside)"
            << "cannot delete old";
    }
    void linkWithEntryBeneath()
    {
        QFETCH(QString, entries);
        QFETCH(QString, says);
        QCOMPARE(craft(zip, entries, outside), QString());
        occupyDestination();
        const Snapshot before = snapshot(root);

        const QString message = failure(mustNotSetAside());
        QVERIFY2(message.contains(says), qPrintable(message));
        COMPARE_SNAPSHOTS(snapshot(root), before);
        QVERIFY(fs::is_empty(outside));
    }

    void restoresLinkToOutside()
    {
        QCOMPARE(craft(zip, "f('CaptureOne/a.txt')\nlink('CaptureOne/link', outside)", outside), QString());
        QCOMPARE(unzip(), false);
        QCOMPARE(fs::read_symlink(root / "CaptureOne/link"), outside);
    }

    void leavesMacosxOut()
    {
        QCOMPARE(craft(zip, "d('CaptureOne/')\nf('CaptureOne/a.txt')\nd('__MACOSX/')\nd('__MACOSX/CaptureOne/')\n"
                            "f('__MACOSX/CaptureOne/._a.txt')\nf('__MACOSX/._CaptureOne')"),
                 QString());
        QCOMPARE(unzip(), false);
        COMPARE_SNAPSHOTS(snapshot(root / "CaptureOne"), (Snapshot{{"a.txt", "file x"}}));
        QVERIFY(!fs::exists(root / "__MACOSX"));
        QCOMPARE(progressed.load(), 2); // the __MACOSX entries were never extracted
    }

    void toolFails_data()
    {
        QTest::addColumn<QString>("compression");
        QTest::addColumn<int>("byte");
        QTest::addColumn<QString>("says");
        // A deflate block of the reserved type.
        QTest::newRow("bad compressed data") << "-6" << 0x07 << "error:  invalid compressed data to inflate";
        QTest::newRow("bad CRC") << "-0" << int('Z') << "bad CRC";
    }
    void toolFails()
    {
        QFETCH(QString, compression);
        QFETCH(int, byte);
        QFETCH(QString, says);
        const fs::path made = root / "made";
        writeFile(made / "CaptureOne/a.txt", std::string(10'000, 'a'));
        writeFile(made / "CaptureOne/b.txt", "b");
        QCOMPARE(run("/usr/bin/zip", {"-q", "-r", compression, "CaptureOne.zip", "CaptureOne"}, made), QString());
        fs::rename(made / "CaptureOne.zip", zip);
        fs::remove_all(made);
        QCOMPARE(damage(zip, "CaptureOne/a.txt", byte), QString());
        occupyDestination();
        const Snapshot before = snapshot(root);

        const QString message = failure(mustNotSetAside());
        QVERIFY2(message.contains(says), qPrintable(message));
        COMPARE_SNAPSHOTS(snapshot(root), before);
    }

    // unzip reads the names of zips made on DOS as code page 437, even
    // when they are flagged as UTF-8, so it writes them under other names.
    void entriesMissingAfterExtraction_data()
    {
        QTest::addColumn<QString>("entries");
        QTest::addColumn<QString>("message");
        QTest::newRow("one")
            << "f('CaptureOne/plain.txt', system=0)\nf('CaptureOne/caf\\u00e9.txt', system=0)"
            << "1 file didn't come out of the zip (e.g. CaptureOne/caf\u00e9.txt). Nothing was changed.";
        QTest::newRow("several")
            << "d('CaptureOne/')\nf('CaptureOne/\\u00c5r/a.txt', system=0)\n"
               "f('CaptureOne/na\\u00efve.txt', system=0)"
            << "2 files didn't come out of the zip (e.g. CaptureOne/\u00c5r/a.txt). Nothing was changed.";
        // Two names, one file: the first entry's contents are gone.
        // The first is overwritten (its size no longer matches), the second
        // finds the first's file.
        QTest::newRow("two entries on one file")
            << "f('CaptureOne/a.txt', 'first')\nf('CaptureOne/./a.txt', 'second')"
            << "2 files didn't come out of the zip (e.g. CaptureOne/a.txt). Nothing was changed.";
    }
    void entriesMissingAfterExtraction()
    {
        QFETCH(QString, entries);
        QFETCH(QString, message);
        QCOMPARE(craft(zip, entries), QString());
        occupyDestination();
        const Snapshot before = snapshot(root);

        QCOMPARE(failure(mustNotSetAside()), message);
        COMPARE_SNAPSHOTS(snapshot(root), before);
    }

    // Where the destination folds names, two entries would land on one file:
    // such a zip is refused before anything is written. exFAT through FUSE
    // makes inode numbers up per name, so only the probe can tell.
    void namesTheDestinationFolds_data()
    {
        QTest::addColumn<ScratchVolume::Kind>("kind");
        QTest::addColumn<QString>("entries");
        QTest::addColumn<QString>("message");
        const QString sameSize = "f('CaptureOne/A.cos', 'first')\nf('CaptureOne/a.cos', 'other')";
        const QString otherSize = "f('CaptureOne/A.cos', 'first')\nf('CaptureOne/a.cos', 'second')";
        const QString inFolderName = "f('CaptureOne/Sub/x.cos', 'first')\nf('CaptureOne/sub/x.cos', 'second')";
        const QString byCase =
            "This zip names CaptureOne/%1 and CaptureOne/%2, which are one name on this drive, so it "
            "was left alone.";
        const std::pair<const char *, ScratchVolume::Kind> volumes[] = {
            {"ext4 casefold", ScratchVolume::Kind::caseFolding}, {"exFAT", ScratchVolume::Kind::exfat}};
        for (const auto &[name, kind] : volumes) {
            QTest::addRow("%s, file names, same size", name) << kind << sameSize << byCase.arg("A.cos", "a.cos");
            QTest::addRow("%s, file names, other sizes", name) << kind << otherSize << byCase.arg("A.cos", "a.cos");
            QTest::addRow("%s, folder names", name) << kind << inFolderName << byCase.arg("Sub/x.cos", "sub/x.cos");
        }
        QTest::newRow("ext4 casefold, Unicode forms")
            << ScratchVolume::Kind::caseFolding
            << "f('CaptureOne/caf\\u00e9.cos', 'first')\nf('CaptureOne/cafe\\u0301.cos', 'x')"
            << "This zip names CaptureOne/caf\u00e9.cos and CaptureOne/cafe\u0301.cos, which are one name on this "
               "drive, so it was left alone.";
        QTest::newRow("NTFS tells case apart") << ScratchVolume::Kind::ntfs << otherSize << "no failure";
        QTest::newRow("exFAT tells Unicode forms apart")
            << ScratchVolume::Kind::exfat
            << "f('CaptureOne/caf\\u00e9.cos', 'first')\nf('CaptureOne/cafe\\u0301.cos', 'second')"
            << "no failure";
    }
    void namesTheDestinationFolds()
    {
        QFETCH(ScratchVolume::Kind, kind);
        QFETCH(QString, entries);
        QFETCH(QString, message);
        const fs::path volume = root / "volume";
        const ScratchVolume mount(volume, kind);
        if (!mount.mounted())
            QSKIP("this volume can't be mounted here (needs root, a loop device, and FUSE or a casefold kernel)");
        QCOMPARE(craft(volume / "CaptureOne.zip", entries), QString());
        const Snapshot before = snapshot(volume);

        QCOMPARE(failure(volume / "CaptureOne.zip", mustNotSetAside()), message);
        if (message == "no failure") {
            QCOMPARE(snapshot(volume / "CaptureOne").size(), std::size_t(2));
        } else {
            COMPARE_SNAPSHOTS(snapshot(volume), before);
        }
    }

    // unzip opens the zip again by name: what it extracted may be another zip.
    void zipChangedWhileUnzipping_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("written to") << "written to";
        QTest::newRow("replaced by another") << "replaced";
        // Another zip may have stood at its name when unzip opened it.
        QTest::newRow("renamed away and back") << "renamed away and back";
    }
    void zipChangedWhileUnzipping()
    {
        QFETCH(QString, change);
        makeSession(root / "made");
        QCOMPARE(zipFolder(root / "made"), QString());
        fs::rename(root / "made/CaptureOne.zip", zip);
        QCOMPARE(craft(root / "other/CaptureOne.zip", "f('CaptureOne/a.txt', 'another session')"), QString());
        occupyDestination();
        std::atomic<bool> changed = false;
        const auto makeChange = [&](std::int64_t) {
            if (changed.exchange(true))
                return;
            if (change == "replaced") {
                fs::rename(root / "other/CaptureOne.zip", zip);
            } else if (change == "written to") {
                std::ofstream(zip, std::ios::binary | std::ios::app) << "more";
            } else {
                fs::rename(zip, root / "other/away.zip");
                fs::rename(root / "other/away.zip", zip);
            }
        };
        const Snapshot before = snapshot(root / "CaptureOne");

        QString message;
        try {
            Unzipper::unzip(zip, mustNotSetAside(), makeChange, {});
        } catch (const Zipper::Failure &error) {
            message = QString::fromStdString(error.message);
        }
        QVERIFY(changed);
        QCOMPARE(message, "CaptureOne.zip changed while it was being unzipped. Nothing was changed.");
        COMPARE_SNAPSHOTS(snapshot(root / "CaptureOne"), before);
        for (const auto &entry : fs::directory_iterator(root))
            QVERIFY2(!isTemporary(entry.path()), entry.path().c_str());
    }

    // Whatever takes the destination after it was cleared is never replaced.
    void emptyFolderAppearingAtTheDestinationStays()
    {
        QCOMPARE(craft(zip, "f('CaptureOne/a.txt', 'new')"), QString());
        occupyDestination();
        const auto setAsideThenAppear = [&](const fs::path &path) {
            fs::rename(path, root / "set aside");
            fs::create_directory(path);
        };

        try {
            Unzipper::unzip(zip, setAsideThenAppear, progress(), {});
            QFAIL("moved over the folder that appeared");
        } catch (const SystemError &error) {
            QCOMPARE(error.code().value(), EEXIST);
        }
        QVERIFY(fs::is_directory(root / "CaptureOne") && fs::is_empty(root / "CaptureOne"));
        QCOMPARE(snapshot(root / "set aside"), (Snapshot{{"kept.txt", "file existing session"}}));
        for (const auto &entry : fs::directory_iterator(root))
            QVERIFY2(!isTemporary(entry.path()), entry.path().c_str());
    }

    void unreadableIndex()
    {
        makeSession(root / "made");
        QCOMPARE(zipFolder(root / "made"), QString());
        fs::rename(root / "made/CaptureOne.zip", zip);
        fs::remove_all(root / "made");
        fs::resize_file(zip, fs::file_size(zip) / 2);
        occupyDestination();
        const Snapshot before = snapshot(root);

        QCOMPARE(failure(mustNotSetAside()), "Couldn't read the index of CaptureOne.zip.");
        COMPARE_SNAPSHOTS(snapshot(root), before);
    }

    void missingZipIsTheSystemsError()
    {
        try {
            unzip();
            QFAIL("no error");
        } catch (const SystemError &error) {
            QCOMPARE(error.code().value(), ENOENT);
        }
        QVERIFY(fs::is_empty(root));
    }

    void setAsideFails()
    {
        QCOMPARE(craft(zip, "f('CaptureOne/a.txt', 'new')"), QString());
        occupyDestination();
        const Snapshot before = snapshot(root);
        const auto refuse = [](const fs::path &path) { throw SystemError(EXDEV, path); };

        const std::optional<Unzipper::SetAsideFailed> refused = notSetAside(zip, refuse);
        QVERIFY(refused);
        QCOMPARE(refused->destination, root / "CaptureOne");
        QCOMPARE(QString::fromStdString(refused->reason),
                 QString("%1/CaptureOne: %2")
                     .arg(QString::fromStdString(root.native()), QString::fromLocal8Bit(std::strerror(EXDEV))));
        COMPARE_SNAPSHOTS(snapshot(root), before);
    }

    // A volume the Trash can't serve: the system's own words, and the folder stays.
    void volumeWithoutTrash()
    {
        if (::geteuid() != 0)
            QSKIP("mounting needs root");
        const fs::path volume = root / "volume";
        const ScratchVolume mount(volume, ScratchVolume::Kind::tmpfs, "4m");
        if (!mount.mounted())
            QSKIP("could not mount a tmpfs");
        QCOMPARE(craft(volume / "CaptureOne.zip", "f('CaptureOne/a.txt', 'new')"), QString());
        writeFile(volume / "CaptureOne/kept.txt", "existing session");
        const Snapshot before = snapshot(volume);

        const auto refused = notSetAside(volume / "CaptureOne.zip", Trash::moveToTrash);
        QVERIFY(refused);
        QCOMPARE(refused->destination, volume / "CaptureOne");
        QVERIFY(!refused->reason.empty());
        COMPARE_SNAPSHOTS(snapshot(volume), before);
    }

    void diskFull()
    {
        if (::geteuid() != 0)
            QSKIP("mounting needs root");
        const fs::path volume = root / "volume";
        const ScratchVolume mount(volume, ScratchVolume::Kind::tmpfs, "256k");
        if (!mount.mounted())
            QSKIP("could not mount a tmpfs");
        QCOMPARE(craft(volume / "CaptureOne.zip", "f('CaptureOne/a.txt')\nf('CaptureOne/zeros.bin', bytes(4_000_000))"),
                 QString());
        const Snapshot before = snapshot(volume);

        // Told at once from what the zip says it holds, before a byte is written.
        QCOMPARE(failure(volume / "CaptureOne.zip", mustNotSetAside()),
                 "There isn't room on this drive for what the zip holds, so it was left alone.");
        COMPARE_SNAPSHOTS(snapshot(volume), before);
        QCOMPARE(progressed.load(), -1);
    }

    // smbnetfs reports 0 blocks in all for a share: its room is unknown, so
    // nothing is refused for want of it.
    void volumeThatTellsNoSize()
    {
        makeSession(root / "made");
        QCOMPARE(zipFolder(root / "made"), QString());
        fs::create_directories(root / "share");
        fs::rename(root / "made/CaptureOne.zip", root / "share/CaptureOne.zip");
        const fs::path volume = root / "volume";
        const UnknownFreeSpace mount(root / "share", volume);
        if (!mount.mounted())
            QSKIP("cannot mount through FUSE here (needs root, /dev/fuse and python3-fusepy)");
        struct statvfs reported;
        QVERIFY(::statvfs(volume.c_str(), &reported) == 0);
        QCOMPARE(reported.f_blocks, fsblkcnt_t(0));

        QCOMPARE(failure(volume / "CaptureOne.zip", mustNotSetAside()), "no failure");
        COMPARE_SNAPSHOTS(snapshot(volume / "CaptureOne"), snapshot(root / "made/CaptureOne"));
    }

    void parentNotWritable()
    {
        const fs::path folder = root / "locked";
        QCOMPARE(craft(folder / "CaptureOne.zip", "f('CaptureOne/a.txt')"), QString());
        Unprivileged::handOver(folder);
        fs::permissions(folder, fs::perms::owner_write, fs::perm_options::remove);
        const Snapshot before = snapshot(folder);

        const std::string result = Unprivileged::run([&] {
            try {
                Unzipper::unzip(folder / "CaptureOne.zip", Trash::moveToTrash, {}, {});
                return std::string("no error");
            } catch (const SystemError &error) {
                return std::string(error.what());
            }
        });
        const QRegularExpression expected(
            "^" + QRegularExpression::escape(QString::fromStdString(folder.native()))
            + "/\\.CaptureOne-unzip-[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}: Permission denied$");
        QVERIFY2(expected.match(QString::fromStdString(result)).hasMatch(), result.c_str());
        COMPARE_SNAPSHOTS(snapshot(folder), before);
    }

    // A folder shared with a group, as photo shares are (setgid, umask 002):
    // a member races to the work folder the moment it appears. A link of
    // theirs inside would take unzip's writes into a folder they may not
    // write, and a folder of theirs in its place would hold them. Neither
    // happens: the restore is whole and lands only where it belongs.
    void anotherUserCannotRedirectTheRestore_data()
    {
        QTest::addColumn<QString>("attack");
        QTest::addColumn<bool>("attackTakes");
        QTest::newRow("a link put inside") << R"(ln -sT "$2" "$1/$name/CaptureOne")" << false;
        QTest::newRow("the folder swapped for theirs")
            << R"(mv "$1/$name" "$1/$name.moved" && mkdir "$1/$name" && ln -sT "$2" "$1/$name/CaptureOne")" << true;
    }
    void anotherUserCannotRedirectTheRestore()
    {
        QFETCH(QString, attack);
        QFETCH(bool, attackTakes);
        if (::geteuid() != 0)
            QSKIP("needs root, to act as a second user");
        if (QStandardPaths::findExecutable("inotifywait").isEmpty())
            QSKIP("needs inotifywait (inotify-tools)");
        const fs::path shared = root / "shared";
        const fs::path mine = root / "mine"; // the other user may not write here
        makeSession(root / "made");
        QCOMPARE(zipFolder(root / "made"), QString());
        fs::create_directories(shared);
        fs::create_directories(mine);
        fs::rename(root / "made/CaptureOne.zip", shared / "CaptureOne.zip");
        Unprivileged::handOver(shared); // and the way to it
        QVERIFY(::chown(shared.c_str(), 0, Unprivileged::uid()) == 0 && ::chmod(shared.c_str(), 02775) == 0);
        const std::string zipBytes = snapshot(shared)["CaptureOne.zip"];

        QProcess attacker;
        attacker.setChildProcessModifier([] {
            if (!Unprivileged::drop())
                ::_exit(127);
        });
        attacker.start("/bin/bash", {"-c", "name=$(inotifywait -e create --format %f \"$1\") && " + attack, "attack",
                                     QString::fromStdString(shared.native()), QString::fromStdString(mine.native())});
        attacker.setReadChannel(QProcess::StandardError); // where inotifywait says it is watching
        QVERIFY(QTest::qWaitFor([&] {
            attacker.waitForReadyRead(100);
            return attacker.peek(4096).contains("Watches established") || attacker.state() == QProcess::NotRunning;
        }));

        // However quick the unzip, the work folder is there until the attack is over.
        const std::string attackerState = "/proc/" + std::to_string(attacker.processId()) + "/stat";
        const Progress awaitAttack = [&](std::int64_t) {
            for (;;) {
                const std::string state = Fixture::readFile(attackerState);
                if (state.empty() || state.find(") Z ") != std::string::npos)
                    return;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        };
        const mode_t umask = ::umask(002);
        QString failed;
        try {
            Unzipper::unzip(shared / "CaptureOne.zip", Trash::moveToTrash, awaitAttack, {});
        } catch (const std::exception &error) {
            failed = error.what();
        }
        ::umask(umask);
        QVERIFY(attacker.waitForFinished(30'000));
        const QString said = QString::fromLocal8Bit(attacker.readAllStandardError());
        QVERIFY2(attackTakes ? attacker.exitCode() == 0 : said.endsWith(": Permission denied\n"), qPrintable(said));

        QVERIFY(fs::is_empty(mine));
        QVERIFY(snapshot(shared)["CaptureOne.zip"] == zipBytes);
        // Beside the zip, besides what the other user made: the restored
        // folder; or, where the swap came between the work folder's mkdir and
        // its open, nothing but that folder, empty under the name they gave it.
        for (const auto &entry : fs::directory_iterator(shared)) {
            struct stat status;
            QVERIFY(::lstat(entry.path().c_str(), &status) == 0);
            const std::string name = entry.path().filename().native();
            QVERIFY2(name == "CaptureOne.zip" || status.st_uid == Unprivileged::uid()
                         || (failed.isEmpty() ? name == "CaptureOne" : fs::is_empty(entry.path())),
                     name.c_str());
        }
        if (failed.isEmpty()) {
            QVERIFY(fs::is_directory(fs::symlink_status(shared / "CaptureOne")));
            COMPARE_SNAPSHOTS(snapshot(shared / "CaptureOne"), snapshot(root / "made/CaptureOne"));
        } else {
            QVERIFY2(attackTakes && failed.startsWith("Another user moved Tolvane's work folder "), qPrintable(failed));
        }
    }

    // What unzip left under the folder's name in the work folder takes its
    // place only as a folder of our own: a link would stand there pointing
    // at what goes with the work folder, another user's folder would be
    // theirs to change. Put there while the tool runs.
    void restoredFolderMustBeOurOwn_data()
    {
        QTest::addColumn<bool>("link");
        QTest::newRow("a link") << true;
        QTest::newRow("another user's folder") << false;
    }
    void restoredFolderMustBeOurOwn()
    {
        QFETCH(bool, link);
        if (::geteuid() != 0)
            QSKIP("needs root, to reach into the private work folder and give a folder away");
        makeSession(root / "made");
        QCOMPARE(zipFolder(root / "made"), QString());
        fs::rename(root / "made/CaptureOne.zip", zip);
        const Snapshot before = snapshot(root);
        std::atomic<bool> replaced = false;
        const Progress replace = [&](std::int64_t) {
            if (replaced)
                return;
            for (const auto &entry : fs::directory_iterator(root)) {
                if (!isTemporary(entry.path()))
                    continue;
                const fs::path restored = entry.path() / "CaptureOne";
                const fs::path real = entry.path() / "real";
                // In one step: unzip goes on writing through the link.
                replaced =
                    link ? ::symlink("real", real.c_str()) == 0
                               && ::renameat2(AT_FDCWD, real.c_str(), AT_FDCWD, restored.c_str(), RENAME_EXCHANGE) == 0
                         : ::lchown(restored.c_str(), Unprivileged::uid(), Unprivileged::uid()) == 0;
            }
        };

        QString message;
        try {
            Unzipper::unzip(zip, mustNotSetAside(), replace, {});
        } catch (const Zipper::Failure &error) {
            message = QString::fromStdString(error.message);
        }
        QVERIFY(replaced);
        QCOMPARE(message, "The unzipped CaptureOne turned out to be a link or another user's folder, so it wasn't put "
                          "in place. Nothing was changed.");
        COMPARE_SNAPSHOTS(snapshot(root), before);
    }

    // unzip restores folders' modes; a read-only one must neither block the
    // move into place nor stay behind when the operation fails.
    void readOnlyFoldersInTheZip_data()
    {
        QTest::addColumn<QString>("entries");
        QTest::addColumn<bool>("restores");
        const QString readOnly =
            "d('CaptureOne/', 0o555)\nd('CaptureOne/locked/', 0o500)\nf('CaptureOne/locked/a.txt')\n";
        QTest::newRow("restored") << readOnly << true;
        // A folder not even its owner may search, then a link unzip refuses
        // to write through.
        QTest::newRow("fails after extracting")
            << readOnly
                   + "d('CaptureOne/sealed/', 0o000)\nf('CaptureOne/sealed/b.txt')\n"
                     "link('CaptureOne/up', '..')\nf('CaptureOne/up/c.txt')"
            << false;
    }
    void readOnlyFoldersInTheZip()
    {
        QFETCH(QString, entries);
        QFETCH(bool, restores);
        const fs::path folder = root / "user";
        QCOMPARE(craft(folder / "CaptureOne.zip", entries), QString());
        Unprivileged::handOver(folder);
        const Snapshot before = snapshot(folder);

        const std::string result = Unprivileged::run([&] {
            try {
                return std::string(Unzipper::unzip(folder / "CaptureOne.zip", Trash::moveToTrash, {}, {}).setAside
                                       ? "set aside"
                                       : "restored");
            } catch (const std::exception &error) {
                return std::string("failed: ") + error.what();
            }
        });
        if (!restores) {
            QVERIFY2(result.starts_with("failed: "), result.c_str());
            COMPARE_SNAPSHOTS(snapshot(folder), before);
            return;
        }
        QCOMPARE(QString::fromStdString(result), "restored");
        const auto modeOf = [&](const char *path) { return fs::status(folder / path).permissions() & fs::perms::mask; };
        QCOMPARE(modeOf("CaptureOne"), fs::perms(0555));
        QCOMPARE(modeOf("CaptureOne/locked"), fs::perms(0500));
        for (const auto &entry : fs::directory_iterator(folder))
            QVERIFY2(!isTemporary(entry.path()), entry.path().c_str());
    }

    void cancelledBeforeStarting()
    {
        QCOMPARE(craft(zip, "f('CaptureOne/a.txt')"), QString());
        const Snapshot before = snapshot(root);
        std::stop_source stop;
        stop.request_stop();
        QVERIFY_THROWS_EXCEPTION(Cancelled, unzip(stop.get_token()));
        COMPARE_SNAPSHOTS(snapshot(root), before);
    }

    void cancelledWhileTheToolRuns()
    {
        // Enough data that unzip works for seconds.
        QCOMPARE(craft(zip, "data = bytes(256 * 1024)\nfor i in range(1500): f('CaptureOne/f%05d.bin' % i, data)"),
                 QString());
        occupyDestination();
        const Snapshot before = snapshot(root);
        std::stop_source stop;
        const Progress stopAtFirst = [&](std::int64_t count) {
            progressed = count;
            if (count > 0)
                stop.request_stop();
        };

        QVERIFY_THROWS_EXCEPTION(Cancelled, Unzipper::unzip(zip, mustNotSetAside(), stopAtFirst, stop.get_token()));
        QVERIFY(progressed.load() > 0);
        QVERIFY2(progressed.load() < 1500, "the tool was not stopped");
        COMPARE_SNAPSHOTS(snapshot(root), before);
    }

    // Names come back byte for byte, whatever locale the zip was made in.
    void namesRoundTrip_data()
    {
        QTest::addColumn<QByteArray>("locale");
        QTest::addColumn<QByteArray>("name");
        const std::pair<const char *, QByteArray> names[] = {
            {"ASCII", "IMG_0001 (copy).cos"},
            {"precomposed", "Caf\xC3\xA9 \xC3\x85ngstr\xC3\xB6m"},
            {"decomposed", "Cafe\xCC\x81 A\xCC\x8Angstro\xCC\x88m"},
            {"invalid UTF-8", "bad\xFF\xFE byte \xC3"},
            {"tab", "a\tb"},
            {"newline", "a\nb"},
        };
        for (const char *locale : {"C", "C.UTF-8"})
            for (const auto &[what, name] : names)
                QTest::addRow("%s, %s", what, locale) << QByteArray(locale) << name;
    }
    void namesRoundTrip()
    {
        QFETCH(QByteArray, locale);
        QFETCH(QByteArray, name);
        const fs::path made = root / "made";
        const std::string raw = name.toStdString();
        writeFile(made / "CaptureOne" / raw, "file");
        writeFile(made / "CaptureOne" / (raw + " folder") / raw, "inside");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("LANG", locale);
        environment.insert("LC_ALL", locale);
        QCOMPARE(zipFolder(made, environment), QString());
        fs::rename(made / "CaptureOne.zip", zip);

        const QByteArray oldLang = qgetenv("LANG");
        qputenv("LANG", locale);
        QString failed;
        try {
            QCOMPARE(unzip(), false);
        } catch (const std::exception &error) {
            failed = error.what();
        }
        qputenv("LANG", oldLang);
        QCOMPARE(failed, QString());
        COMPARE_SNAPSHOTS(snapshot(root / "CaptureOne"), snapshot(made / "CaptureOne"));
    }
};

TOLVANE_TEST_MAIN(UnzipperTest)
#include "tst_Unzipper.moc"
