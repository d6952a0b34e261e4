#include "Fixture.h"
#include "NotificationServer.h"
#include "Sandbox.h"
#include "ScratchVolume.h"
#include "SessionBus.h"
#include "TestMain.h"
#include "TreeSnapshot.h"
#include "Unprivileged.h"
#include "ZipDamage.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>

#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <map>
#include <poll.h>
#include <pty.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace Fixture;

namespace {

struct Outcome {
    int status = -1; // the exit status; -1 when it did not end by itself
    QString out;
    QString err;
};

// A sandbox whose program is tolvane-cli.
struct CliSandbox : Sandbox {
    CliSandbox() { program = qEnvironmentVariable("TOLVANE_CLI"); }

    bool unprivileged = false; // launched as Unprivileged::uid()

    Outcome run(const QStringList &arguments) const
    {
        QProcess cli;
        // Wherever the build tree is: a clone in /root is closed to that user.
        const Unprivileged::Reach reach(QFile::encodeName(program).toStdString());
        if (unprivileged)
            cli.setChildProcessModifier([&reach] {
                if (!reach.enter() || !Unprivileged::drop())
                    ::_exit(127);
            });
        start(cli, arguments);
        if (!cli.waitForFinished(120000)) {
            cli.kill();
            cli.waitForFinished();
            return {};
        }
        return {cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1,
                QString::fromUtf8(cli.readAllStandardOutput()), QString::fromUtf8(cli.readAllStandardError())};
    }
};

// Every path under a folder with its type and size: what "changes nothing" compares.
QStringList tree(const fs::path &folder)
{
    QStringList entries;
    for (const fs::directory_entry &entry : fs::recursive_directory_iterator(folder)) {
        const fs::path relative = entry.path().lexically_relative(folder);
        entries << QString::fromStdString(relative.native())
                       + (entry.is_directory() ? QStringLiteral("/") : QStringLiteral(" %1").arg(entry.file_size()));
    }
    entries.sort();
    return entries;
}

// Hidden temporaries of ours and the zip tool's scratch files.
QStringList leftovers(const fs::path &folder)
{
    QStringList found;
    for (const fs::directory_entry &entry : fs::directory_iterator(folder))
        if (entry.path().filename().native().starts_with(".CaptureOne-"))
            found << QString::fromStdString(entry.path().filename().native());
    for (const std::string &name : Fixture::zipScratchFiles(folder))
        found << QString::fromStdString(name);
    return found;
}

// The names a zip holds, as the real unzip lists them.
QStringList zipEntries(const fs::path &zip)
{
    QProcess list;
    list.start("/usr/bin/unzip", {"-Z1", QString::fromStdString(zip.native())});
    list.waitForFinished();
    return QString::fromUtf8(list.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

// The times to give entries of a volume through ScratchVolume::setTimes;
// the last given for an entry holds.
class Times {
public:
    explicit Times(fs::path top) : top_(std::move(top)) {}

    // The entry at path and everything beneath it.
    void set(const fs::path &path, const QDateTime &when)
    {
        times_[path.lexically_relative(top_)] = when.toSecsSinceEpoch();
        if (fs::is_directory(path))
            for (const fs::directory_entry &entry : fs::recursive_directory_iterator(path))
                times_[entry.path().lexically_relative(top_)] = when.toSecsSinceEpoch();
    }

    std::vector<std::pair<fs::path, std::time_t>> all() const { return {times_.begin(), times_.end()}; }

private:
    fs::path top_;
    std::map<fs::path, std::time_t> times_;
};

// The files beneath a folder and their bytes, as the file system counts them.
std::pair<qint64, qint64> filesAndBytes(const fs::path &folder)
{
    qint64 files = 0, bytes = 0;
    for (const fs::directory_entry &entry : fs::recursive_directory_iterator(folder))
        if (!entry.is_directory()) {
            ++files;
            bytes += qint64(entry.file_size());
        }
    return {files, bytes};
}

// A folder that takes the zip tool a few seconds: random data does not
// deflate, and files without an ending are never stored as they are.
void makeSlowSidecar(const fs::path &session)
{
    for (int i = 0; i < 30; ++i) {
        std::string bytes(3'000'000, '\0');
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
        writeFile(session / "CaptureOne" / ("f" + std::to_string(i)), bytes);
    }
}

// A launch of the program in a terminal of its own, read to its end.
struct TerminalRun {
    pid_t pid = -1;
    int master = -1;

    // output: a file for standard output instead of the terminal.
    TerminalRun(const CliSandbox &sandbox, const QStringList &arguments, const QString &output = {})
    {
        const QByteArray outputFile = QFile::encodeName(output);
        QByteArrayList argv{QFile::encodeName(sandbox.program)}, envp;
        for (const QString &argument : arguments)
            argv << argument.toLocal8Bit();
        for (const QString &variable : sandbox.environment().toStringList())
            envp << variable.toLocal8Bit();
        const auto pointers = [](const QByteArrayList &list) {
            std::vector<char *> result;
            for (const QByteArray &item : list)
                result.push_back(const_cast<char *>(item.constData()));
            result.push_back(nullptr);
            return result;
        };
        std::vector<char *> args = pointers(argv), env = pointers(envp);
        const QByteArray folder = QFile::encodeName(sandbox.path());
        winsize wide{24, 200, 0, 0}; // room for the whole status line
        pid = ::forkpty(&master, nullptr, nullptr, &wide);
        if (pid == 0) {
            if (!outputFile.isEmpty()) {
                const int fd = ::open(outputFile.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
                if (fd < 0 || ::dup2(fd, STDOUT_FILENO) < 0)
                    ::_exit(127);
            }
            if (::chdir(folder.constData()) == 0)
                ::execve(args[0], args.data(), env.data());
            ::_exit(127);
        }
    }

    // Everything the program writes until it closes the terminal; seen is
    // told of all read so far after every read.
    QByteArray read(const std::function<void(const QByteArray &)> &seen = {}) const
    {
        QByteArray all;
        for (;;) {
            pollfd ready{master, POLLIN, 0};
            if (::poll(&ready, 1, 60000) <= 0)
                break;
            char buffer[4096];
            const ssize_t n = ::read(master, buffer, sizeof buffer);
            if (n <= 0)
                break; // EIO once the program has closed the terminal
            all.append(buffer, n);
            if (seen)
                seen(all);
        }
        return all;
    }

    // The exit status, -1 when it did not end by itself.
    int wait()
    {
        ::close(master);
        int status = 0;
        if (::waitpid(pid, &status, 0) != pid)
            return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

} // namespace

class CliTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(QFileInfo(qEnvironmentVariable("TOLVANE_CLI")).isExecutable(), "TOLVANE_CLI must name tolvane-cli");
    }

    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error");
        QTest::newRow("nothing") << QStringList{} << "tolvane-cli: missing command: scan, zip, unzip or check";
        QTest::newRow("unknown command") << QStringList{"frob", "Photos"} << "tolvane-cli: unknown command \"frob\"";
        QTest::newRow("unknown option") << QStringList{"zip", "--shred", "Photos"}
                                        << "tolvane-cli: unknown option \"--shred\"";
        QTest::newRow("-v is not the version") << QStringList{"-v"} << "tolvane-cli: unknown option \"-v\"";
        QTest::newRow("unknown among combined flags")
            << QStringList{"zip", "-qx", "Photos"} << "tolvane-cli: unknown option \"-x\"";
        QTest::newRow("no value") << QStringList{"zip", "Photos", "--after"}
                                  << "tolvane-cli: missing value after \"--after\"";
        QTest::newRow("no folder") << QStringList{"zip"} << "tolvane-cli: missing folder";
        QTest::newRow("two folders") << QStringList{"zip", "Photos", "More"} << "tolvane-cli: one folder at a time";
        QTest::newRow("bad after-action") << QStringList{"zip", "--after", "shred", "Photos"}
                                          << "tolvane-cli: --after takes delete, trash or keep, not \"shred\"";
        QTest::newRow("scan with a run's option")
            << QStringList{"scan", "-n", "Photos"}
            << "tolvane-cli: scan changes nothing and takes only --json and --older-than";
        QTest::newRow("scan with --jobs") << QStringList{"scan", "--jobs", "2", "Photos"}
                                          << "tolvane-cli: scan changes nothing and takes only --json and --older-than";
        QTest::newRow("scan with --notify")
            << QStringList{"scan", "--notify", "Photos"}
            << "tolvane-cli: scan changes nothing and takes only --json and --older-than";
        QTest::newRow("unzip with --older-than")
            << QStringList{"unzip", "--older-than", "90d", "Photos"} << "tolvane-cli: --older-than is for zip and scan";
        const QString form = "tolvane-cli: --older-than takes a count and a unit, h, d or w, such as 12h, 90d or 6w "
                             "(at most 100 years), not \"%1\"";
        for (const char *duration : {"90", "d", "90m", "90D", "1.5d", "-5d", "90 d", "d90", "", "5219w"})
            QTest::addRow("duration \"%s\"", duration)
                << QStringList{"zip", "--older-than", duration, "Photos"} << form.arg(duration);
        for (const char *count : {"0", "65", "-1", "two", "2x", " 2", ""})
            QTest::addRow("jobs \"%s\"", count) << QStringList{"zip", "--jobs", count, "Photos"}
                                                << QString("tolvane-cli: --jobs takes a number from 1 to 64 or auto, "
                                                           "not \"%1\"")
                                                       .arg(count);
        QTest::newRow("storing for unzip") << QStringList{"unzip", "--store-incompressible", "Photos"}
                                           << "tolvane-cli: --store-incompressible and --compress-all are for zip";
        QTest::newRow("storing and compressing all")
            << QStringList{"zip", "--store-incompressible", "--compress-all", "Photos"}
            << "tolvane-cli: --store-incompressible and --compress-all ask for opposite things: give one";
        QTest::newRow("dropping attributes for unzip")
            << QStringList{"unzip", "--drop-xattrs", "Photos"} << "tolvane-cli: --drop-xattrs is for zip";
        const QString checkTakes =
            "tolvane-cli: check changes nothing and takes only --json, --quiet, --jobs, --report and --notify";
        QTest::newRow("check with --after") << QStringList{"check", "--after", "keep", "Photos"} << checkTakes;
        QTest::newRow("check with a dry run") << QStringList{"check", "-n", "Photos"} << checkTakes;
        QTest::newRow("check with --older-than") << QStringList{"check", "--older-than", "90d", "Photos"} << checkTakes;
        QTest::newRow("check storing") << QStringList{"check", "--store-incompressible", "Photos"}
                                       << "tolvane-cli: --store-incompressible and --compress-all are for zip";
        QTest::newRow("check dropping attributes")
            << QStringList{"check", "--drop-xattrs", "Photos"} << "tolvane-cli: --drop-xattrs is for zip";
        QTest::newRow("missing folder") << QStringList{"zip", "Elsewhere"}
                                        << "tolvane-cli: can't read @/Elsewhere: No such file or directory";
        QTest::newRow("a file") << QStringList{"unzip", "Photos/notes.txt"}
                                << "tolvane-cli: can't read @/Photos/notes.txt: not a folder";
    }
    void usageErrors()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        CliSandbox sandbox;
        makeSidecar(sandbox.fsPath("Photos/Day 1"));
        writeFile(sandbox.fsPath("Photos/notes.txt"), "notes");
        const QStringList before = tree(sandbox.fsPath("Photos"));
        const Outcome outcome = sandbox.run(arguments);
        QCOMPARE(outcome.status, 2);
        QCOMPARE(outcome.out, QString());
        QVERIFY2(outcome.err.startsWith(error.replace("@", sandbox.path())), qPrintable(outcome.err));
        QCOMPARE(outcome.err.count('\n'), 1);
        QCOMPARE(tree(sandbox.fsPath("Photos")), before);
    }

    void helpAndVersion()
    {
        CliSandbox sandbox;
        for (const QString &flag : {"--version", "-V"}) {
            const Outcome version = sandbox.run({flag});
            QCOMPARE(version.status, 0);
            // A build without a number of its own shows none.
            QVERIFY2(QRegularExpression("^tolvane-cli \\d+\\.\\d+\\.\\d+\n$").match(version.out).hasMatch(),
                     qPrintable(version.out));
        }
        writeFile(sandbox.settingsFile(), "[General]\nafterZip=keep\njobs=3\n");
        const Outcome help = sandbox.run({"--help"});
        QCOMPARE(help.status, 0);
        QVERIFY(help.out.startsWith("Usage: tolvane-cli scan|zip|unzip|check [options] [--] FOLDER\n"));
        QVERIFY2(help.out.contains("\n  tolvane-cli zip --after trash ~/Pictures\n"), qPrintable(help.out));
        QVERIFY(help.out.contains("-n, --dry-run"));
        // The defaults as they stand, not as they were shipped.
        QVERIFY2(help.out.simplified().contains("now keep for zip and trash for unzip."), qPrintable(help.out));
        QVERIFY2(help.out.simplified().contains("Default: the window's setting, now 3."), qPrintable(help.out));
    }

    // Every count in the command line's own texts is made singular for one.
    void scanAndDryRunChangeNothing()
    {
        CliSandbox sandbox;
        makeSidecar(sandbox.fsPath("Photos/Day 1"));
        makeSidecar(sandbox.fsPath("Photos/Day 2"), 1);
        QCOMPARE(zipSidecar(sandbox.fsPath("Photos/Day 2")), std::string()); // a zip beside its folder
        const QStringList before = tree(sandbox.fsPath("Photos"));

        const Outcome scan = sandbox.run({"scan", "Photos"});
        QCOMPARE(scan.status, 0);
        QCOMPARE(scan.err, QString());
        const QString photos = sandbox.path("Photos");
        QCOMPARE(scan.out.split('\n', Qt::SkipEmptyParts),
                 (QStringList{
                     "folder · " + photos + "/Day 1/CaptureOne · 3 files · 5 items · 303 bytes",
                     "folder · " + photos
                         + "/Day 2/CaptureOne · 1 file · 3 items · 100 bytes · Replaces the existing CaptureOne.zip",
                     "zip    · " + photos
                         + "/Day 2/CaptureOne.zip · 1 file · 3 items · 100 bytes unzipped · "
                           "A CaptureOne folder is already here. It goes to the Trash first.",
                     "2 folders (4 files, 403 bytes) and 1 zip (100 bytes unzipped)"}));

        const Outcome json = sandbox.run({"scan", "--json", "Photos"});
        QCOMPARE(json.status, 0);
        const QStringList objects = json.out.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(objects.size(), 3);
        const QJsonObject zip = QJsonDocument::fromJson(objects[2].toUtf8()).object();
        QCOMPARE(zip["kind"].toString(), "zip");
        QCOMPARE(zip["path"].toString(), photos + "/Day 2/CaptureOne.zip");
        QCOMPARE(zip["files"].toInteger(), 1);
        QCOMPARE(zip["bytes"].toInteger(), 100);
        QCOMPARE(zip["counterpart"].toBool(), true);

        // Every step that removes or replaces something, and where it goes.
        const Outcome zipping = sandbox.run({"zip", "--dry-run", "--after", "trash", "Photos"});
        QCOMPARE(zipping.status, 0);
        QCOMPARE(zipping.out.split('\n', Qt::SkipEmptyParts),
                 (QStringList{"Would zip " + photos + "/Day 1/CaptureOne (3 files, 303 bytes)",
                              "Would move " + photos + "/Day 1/CaptureOne to the Trash",
                              "Would zip " + photos + "/Day 2/CaptureOne (1 file, 100 bytes)",
                              "Would move " + photos + "/Day 2/CaptureOne.zip to the Trash: the new zip replaces it",
                              "Would move " + photos + "/Day 2/CaptureOne to the Trash",
                              "Would zip 2 folders (403 bytes), then move them to the Trash. Nothing was changed."}));
        const Outcome unzipping = sandbox.run({"unzip", "-n", "--after=delete", "Photos"});
        QCOMPARE(unzipping.status, 0);
        QCOMPARE(
            unzipping.out.split('\n', Qt::SkipEmptyParts),
            (QStringList{"Would unzip " + photos + "/Day 2/CaptureOne.zip (1 file, 100 bytes)",
                         "Would move " + photos + "/Day 2/CaptureOne to the Trash: the restored folder takes its place",
                         "Would delete " + photos + "/Day 2/CaptureOne.zip",
                         "Would unzip 1 zip (100 bytes), then delete it. Nothing was changed."}));
        const Outcome quiet = sandbox.run({"unzip", "-qn", "Photos"}); // nothing would fail: nothing to say
        QCOMPARE(quiet.status, 0);
        QCOMPARE(quiet.out, QString());
        QCOMPARE(tree(sandbox.fsPath("Photos")), before);
        QVERIFY(!QFile::exists(sandbox.settingsFile()) || !readFile(sandbox.settingsFile()).contains("after"));
    }

    void zipAndUnzipRuns_data()
    {
        QTest::addColumn<QString>("after");
        QTest::newRow("delete") << "delete";
        QTest::newRow("trash") << "trash";
        QTest::newRow("keep") << "keep";
    }
    void zipAndUnzipRuns()
    {
        QFETCH(QString, after);
        CliSandbox sandbox;
        makeSidecar(sandbox.fsPath("Photos/Day 1"));
        makeSidecar(sandbox.fsPath("Photos/Day 2"), 5);
        const QStringList folders = tree(sandbox.fsPath("Photos/Day 2/CaptureOne"));
        const auto [files1, bytes1] = filesAndBytes(sandbox.fsPath("Photos/Day 1/CaptureOne"));
        const auto [files2, bytes2] = filesAndBytes(sandbox.fsPath("Photos/Day 2/CaptureOne"));
        QCOMPARE(bytes1 + bytes2, 813); // under 1000: the summary spells the bytes out

        const Outcome zipped = sandbox.run({"zip", "--after", after, "Photos"});
        QCOMPARE(zipped.status, 0);
        QCOMPARE(zipped.err, QString());
        // Through a pipe: the lines only, no status line and no control characters.
        const QStringList lines = zipped.out.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 4);
        QVERIFY2(lines[0].startsWith("[1/2] Photos/Day 1: 3 files → CaptureOne.zip ("), qPrintable(lines[0]));
        QVERIFY2(lines[1].startsWith("[2/2] Photos/Day 2: 5 files → CaptureOne.zip ("), qPrintable(lines[1]));
        QVERIFY2(QRegularExpression("^2 zipped( · .+)?$").match(lines[2]).hasMatch(), qPrintable(lines[2]));
        const qint64 zipBytes = qint64(fs::file_size(sandbox.fsPath("Photos/Day 1/CaptureOne.zip"))
                                       + fs::file_size(sandbox.fsPath("Photos/Day 2/CaptureOne.zip")));
        const QRegularExpressionMatch figures =
            QRegularExpression("^(\\d+) files in 2 folders → 2 zips; 813 bytes → (\\d+) (bytes|KB)$").match(lines[3]);
        QVERIFY2(figures.hasMatch(), qPrintable(lines[3]));
        QCOMPARE(figures.captured(1).toLongLong(), files1 + files2);
        if (figures.captured(3) == "bytes")
            QCOMPARE(figures.captured(2).toLongLong(), zipBytes);
        else // whole KB
            QVERIFY2(qAbs(figures.captured(2).toLongLong() * 1000 - zipBytes) <= 500, qPrintable(lines[3]));
        QVERIFY(!zipped.out.contains('\r') && !zipped.out.contains('\x1b'));
        QCOMPARE(fs::exists(sandbox.fsPath("Photos/Day 2/CaptureOne")), after == "keep");
        QCOMPARE(fs::exists(sandbox.fsPath("home/.local/share/Trash/files/CaptureOne")), after == "trash");
        const QStringList log = sandbox.logLines();
        QVERIFY2(QRegularExpression("^tolvane-cli \\S+ \\(\\d+\\) launched\\. ").match(log.value(0)).hasMatch(),
                 qPrintable(log.value(0)));
        QVERIFY2(log.filter(QRegularExpression("^Zipping 2 folders, .*, then " + label(after, "originals")
                                               + "(, \\d+ at once)?. Drive"))
                         .size()
                     == 1,
                 qPrintable(log.join('\n')));
        QVERIFY(!readFile(sandbox.settingsFile()).contains("afterZip")); // the window's setting stays

        if (after == "keep") // the folders would stop the restore
            for (const char *day : {"Photos/Day 1", "Photos/Day 2"})
                fs::remove_all(sandbox.fsPath(day) / "CaptureOne");
        const Outcome unzipped = sandbox.run({"unzip", "--after", after, "Photos"});
        QCOMPARE(unzipped.status, 0);
        // A run of a second or more also says how long it took.
        QVERIFY2(unzipped.out.contains(QRegularExpression("\n2 unzipped( · [^\n]+)?\n8 files in 2 zips → 2 folders; "))
                     && unzipped.out.endsWith(" → 813 bytes\n"),
                 qPrintable(unzipped.out));
        QVERIFY2(unzipped.out.startsWith("[1/2] Photos/Day 1: Unzipped 3 files → CaptureOne ("),
                 qPrintable(unzipped.out));
        QCOMPARE(tree(sandbox.fsPath("Photos/Day 2/CaptureOne")), folders);
        QCOMPARE(fs::exists(sandbox.fsPath("Photos/Day 2/CaptureOne.zip")), after == "keep");
    }

    // With delete chosen, a zip made on a Mac goes to the Trash instead: its
    // __MACOSX entries (Finder tags, comments, resource forks) are left out
    // of the restored folder and are nowhere else. The log says why.
    void zipWithMacEntriesGoesToTheTrash_data()
    {
        QTest::addColumn<bool>("mac");
        QTest::newRow("made on a Mac") << true;
        QTest::newRow("made here") << false;
    }
    void zipWithMacEntriesGoesToTheTrash()
    {
        QFETCH(bool, mac);
        CliSandbox sandbox;
        const fs::path session = sandbox.fsPath("Photos/Day 1");
        makeSidecar(session);
        const QStringList folder = tree(session / "CaptureOne");
        QCOMPARE(mac ? zipSidecarAsAMacDoes(session) : zipSidecar(session), std::string());
        fs::remove_all(session / "CaptureOne");

        const Outcome unzipped = sandbox.run({"unzip", "--after", "delete", "Photos"});
        QCOMPARE(unzipped.status, 0);
        QCOMPARE(unzipped.err, QString());
        QCOMPARE(tree(session / "CaptureOne"), folder);
        QCOMPARE(listing(session), QStringList{"CaptureOne"});
        QCOMPARE(fs::exists(sandbox.fsPath("home/.local/share/Trash/files/CaptureOne.zip")), mac);
        const QStringList removal = sandbox.logLines().filter(QRegularExpression("^  (Deleted|Moved to Trash)"));
        QCOMPARE(removal.size(), 1);
        QVERIFY2(removal[0].startsWith(mac ? "  Moved to Trash, not deleted: the zip holds __MACOSX entries (a Mac's "
                                             "Finder tags, comments, resource forks) that weren't restored in "
                                           : "  Deleted in "),
                 qPrintable(removal[0]));
    }

    // Previews are stored unless every file is asked to be compressed, and
    // the log names what was stored; the settings are deflated and the zip
    // tests clean either way. The window's setting stays as it was.
    void storeIncompressible_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<bool>("store");
        QTest::newRow("by default") << QStringList{} << true;
        QTest::newRow("asked") << QStringList{"--store-incompressible"} << true;
        QTest::newRow("compress all") << QStringList{"--compress-all"} << false;
    }
    void storeIncompressible()
    {
        QFETCH(QStringList, options);
        QFETCH(bool, store);
        CliSandbox sandbox;
        makePreviewsAndSettings(sandbox.fsPath("Photos/Day 1"));
        const Outcome zipped = sandbox.run(QStringList{"zip"} + options + QStringList{"--after", "keep", "Photos"});
        QCOMPARE(zipped.status, 0);
        const fs::path zip = sandbox.fsPath("Photos/Day 1/CaptureOne.zip");
        QProcess test;
        test.start("/usr/bin/unzip", {"-tqq", QString::fromStdString(zip.native())});
        QVERIFY(test.waitForFinished());
        QCOMPARE(test.exitCode(), 0);
        const QString previews = store ? "stor" : "defN";
        QCOMPARE(zipMethods(zip),
                 (QStringList{"CaptureOne/Cache/p0.cop " + previews, "CaptureOne/Cache/p1.cop " + previews,
                              "CaptureOne/Cache/p2.cop " + previews, "CaptureOne/Settings/s0.cos defN",
                              "CaptureOne/Settings/s1.cos defN", "CaptureOne/Settings/s2.cos defN"}));
        QCOMPARE(sandbox.logLines().filter("Stored without compressing").join('\n'),
                 store ? QString("  Stored without compressing: .cop") : QString());
        QVERIFY(!readFile(sandbox.settingsFile()).contains("storeIncompressible"));
    }

    // A zip holds no extended attributes: a folder with them stays, unless
    // the person lets them go, and then the log says whose went. The
    // window's setting stays as it was.
    void extendedAttributes_data()
    {
        QTest::addColumn<bool>("drop");
        QTest::newRow("kept by default") << false;
        QTest::newRow("dropped when asked") << true;
    }
    void extendedAttributes()
    {
        QFETCH(bool, drop);
        CliSandbox sandbox;
        const fs::path folder = makePreviewsAndSettings(sandbox.fsPath("Photos/Day 1"));
        if (::setxattr((folder / "Settings/s1.cos").c_str(), "user.xdg.tags", "red", 3, 0) != 0)
            QSKIP("this volume keeps no user attributes");
        const QStringList before = tree(folder);
        const Outcome zipped = sandbox.run(drop ? QStringList{"zip", "--drop-xattrs", "--after", "delete", "Photos"}
                                                : QStringList{"zip", "--after", "delete", "Photos"});
        QCOMPARE(zipped.status, drop ? 0 : 1);
        const fs::path zip = sandbox.fsPath("Photos/Day 1/CaptureOne.zip");
        QCOMPARE(fs::exists(zip), drop);
        QCOMPARE(fs::exists(folder), !drop);
        QCOMPARE(zipped.err,
                 drop ? QString()
                      : "[1/1] Photos/Day 1: FAILED Settings/s1.cos has an extended attribute (user.xdg.tags) that a "
                        "zip can't hold. The folder was left in place.\n");
        QCOMPARE(sandbox.logLines().filter("Not kept in the zip").join('\n'),
                 drop ? "  Not kept in the zip: the extended attributes of Settings/s1.cos (user.xdg.tags)" : "");
        QVERIFY(!readFile(sandbox.settingsFile()).contains("dropXattrs"));
        if (!drop) {
            QCOMPARE(tree(folder), before);
            QCOMPARE(leftovers(sandbox.fsPath("Photos/Day 1")), QStringList());
        }
    }

    // On FUSE mounts that take no RENAME_NOREPLACE, the zip still takes its
    // name and the folder its own, there and back.
    void roundTripOnFuse_data()
    {
        QTest::addColumn<ScratchVolume::Kind>("kind");
        QTest::newRow("bindfs") << ScratchVolume::Kind::bindfs;
        QTest::newRow("unionfs-fuse") << ScratchVolume::Kind::unionfs;
    }
    void roundTripOnFuse()
    {
        QFETCH(ScratchVolume::Kind, kind);
        CliSandbox sandbox;
        const ScratchVolume mount(sandbox.fsPath("Photos"), kind);
        if (!mount.mounted())
            QSKIP("this volume can't be mounted here (needs root and FUSE)");
        const fs::path folder = makePreviewsAndSettings(sandbox.fsPath("Photos/Day 1"));
        const QStringList before = tree(folder);
        const Outcome zipped = sandbox.run({"zip", "--after", "delete", "Photos"});
        QVERIFY2(zipped.status == 0, qPrintable(zipped.err));
        QVERIFY(!fs::exists(folder));
        const Outcome unzipped = sandbox.run({"unzip", "--after", "delete", "Photos"});
        QVERIFY2(unzipped.status == 0, qPrintable(unzipped.err));
        QCOMPARE(tree(folder), before);
        QVERIFY(!fs::exists(sandbox.fsPath("Photos/Day 1/CaptureOne.zip")));
        QCOMPARE(leftovers(sandbox.fsPath("Photos/Day 1")), QStringList());
    }

    void aFailedItemEndsTheRunWithOne()
    {
        CliSandbox sandbox;
        makeSidecar(sandbox.fsPath("Photos/Day 1"));
        const fs::path bad = makeSidecar(sandbox.fsPath("Photos/Day 2"));
        QVERIFY(::mkfifo((bad / "pipe").c_str(), 0600) == 0); // zip skips it, so the check fails
        const QString report = sandbox.path("report.txt");
        const Outcome outcome = sandbox.run({"zip", "--quiet", "--report", report, "Photos"});
        QCOMPARE(outcome.status, 1);
        // The figures are of the item done alone.
        QVERIFY2(outcome.out.startsWith("1 zipped · 1 failed\n3 files in 1 folder → 1 zip; 303 bytes → ")
                     && outcome.out.count('\n') == 2,
                 qPrintable(outcome.out));
        QCOMPARE(outcome.err,
                 "[2/2] Photos/Day 2: FAILED 1 file isn't in the zip (e.g. pipe). The folder was left in place.\n");
        QVERIFY(fs::exists(bad / "Cache/f0.cot"));
        const QString written = QString::fromUtf8(readFile(report));
        QVERIFY2(QRegularExpression("^Tolvane \\(zip\\): " + QRegularExpression::escape(sandbox.path("Photos"))
                                    + "\nStarted: \\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d(Z|[+-]\\d\\d:\\d\\d)\n"
                                      "Took: [^\n]+\nCancelled: no\n\n✓ ")
                     .match(written)
                     .hasMatch(),
                 qPrintable(written));
        QVERIFY(written.contains("✗ " + QString::fromStdString(bad.native()) + ": 1 file isn't in the zip"));
    }

    // Two at once: a slow first item, then one that fails and a quick one,
    // which both end before the first. The output and the log keep item
    // order anyway, each item's block of the log whole.
    void severalAtOnce()
    {
        CliSandbox sandbox;
        makeSlowSidecar(sandbox.fsPath("Photos/Day 1"));
        const fs::path bad = makeSidecar(sandbox.fsPath("Photos/Day 2"));
        QVERIFY(::mkfifo((bad / "pipe").c_str(), 0600) == 0); // zip skips it, so the check fails
        makeSidecar(sandbox.fsPath("Photos/Day 3"));
        const Outcome outcome = sandbox.run({"zip", "--jobs", "2", "--after", "delete", "Photos"});
        QCOMPARE(outcome.status, 1);
        const QStringList out = outcome.out.split('\n', Qt::SkipEmptyParts);
        QVERIFY2(out.value(0).startsWith("[1/3] Photos/Day 1: 30 files → CaptureOne.zip (")
                     && out.value(1).startsWith("[3/3] Photos/Day 3: 3 files → CaptureOne.zip ("),
                 qPrintable(outcome.out));
        QCOMPARE(outcome.err,
                 "[2/3] Photos/Day 2: FAILED 1 file isn't in the zip (e.g. pipe). The folder was left in place.\n");
        for (const char *day : {"Photos/Day 1", "Photos/Day 3"}) {
            QVERIFY2(zipIsSound(sandbox.fsPath(day) / "CaptureOne.zip"), day);
            QVERIFY2(!fs::exists(sandbox.fsPath(day) / "CaptureOne"), day);
        }
        QVERIFY(fs::exists(bad / "Cache/f0.cot"));
        QVERIFY(!fs::exists(bad.parent_path() / "CaptureOne.zip"));

        const QStringList log = sandbox.logLines();
        QVERIFY2(
            log.filter(QRegularExpression("^Zipping 3 folders, .*, then delete originals, 2 at once\\. Drive")).size()
                == 1,
            qPrintable(log.join('\n')));
        const QList<QStringList> blocks = logBlocks(log);
        QCOMPARE(blocks.size(), 3);
        for (int i = 0; i < 3; ++i) {
            const QStringList &block = blocks[i];
            QVERIFY(block.first().startsWith(QString("[%1/3] ").arg(i + 1)));
            // one ending to each block, its own
            QCOMPARE(block.filter(QRegularExpression("^  (Done:|FAILED) ")).size(), 1);
            QCOMPARE(block.last().startsWith("  FAILED"), i == 1);
        }
        // The premise: the third ended before the first, by the log's times.
        QStringList doneAt;
        for (const QString &line : QString::fromUtf8(readFile(sandbox.logFile())).split('\n'))
            if (line.contains("  Done: "))
                doneAt << line.left(line.indexOf("  "));
        QCOMPARE(doneAt.size(), 2);
        QVERIFY2(doneAt[1] < doneAt[0], qPrintable(doneAt.join(' ')));
    }

    // Without --jobs the window's setting holds; --jobs holds for this
    // launch only and leaves the setting as it was.
    void jobsDefaultToTheWindowsSetting_data()
    {
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("atOnce"); // a pattern
        // auto, which is one per core here unless the disk spins
        QTest::newRow("nothing saved") << QString() << QStringList{} << "(, \\d+ at once)?";
        QTest::newRow("saved") << "3" << QStringList{} << ", 3 at once";
        QTest::newRow("--jobs over saved") << "3" << QStringList{"--jobs", "2"} << ", 2 at once";
        QTest::newRow("-j 1 over saved") << "3" << QStringList{"-j", "1"} << QString();
    }
    void jobsDefaultToTheWindowsSetting()
    {
        QFETCH(QString, saved);
        QFETCH(QStringList, options);
        QFETCH(QString, atOnce);
        CliSandbox sandbox;
        makeSidecar(sandbox.fsPath("Photos/Day 1"));
        if (!saved.isEmpty())
            writeFile(sandbox.settingsFile(), "[General]\njobs=" + saved.toUtf8() + '\n');
        const Outcome outcome = sandbox.run(QStringList{"zip", "--after", "keep"} + options + QStringList{"Photos"});
        QCOMPARE(outcome.status, 0);
        const QStringList log = sandbox.logLines();
        QVERIFY2(log.filter(QRegularExpression("^Zipping 1 folders, .*, then " + label("keep", "originals")
                                               + atOnce + "\\. Drive"))
                         .size()
                     == 1,
                 qPrintable(log.join('\n')));
        QCOMPARE(QSettings(sandbox.settingsFile(), QSettings::IniFormat).value("jobs").toString(), saved);
    }

    // One record per finished item and a summary, all of plain values.
    void jsonRecords()
    {
        CliSandbox sandbox;
        makeSidecar(sandbox.fsPath("Photos/Day 1"));
        const fs::path bad = makeSidecar(sandbox.fsPath("Photos/Day 2"));
        QVERIFY(::mkfifo((bad / "pipe").c_str(), 0600) == 0);
        const Outcome outcome = sandbox.run({"zip", "--json", "--after", "keep", "Photos"});
        QCOMPARE(outcome.status, 1);
        QVERIFY2(!outcome.out.contains("\\/"), qPrintable(outcome.out)); // one escaping throughout: none
        QList<QJsonObject> records;
        for (const QString &line : outcome.out.split('\n', Qt::SkipEmptyParts))
            records << QJsonDocument::fromJson(line.toUtf8()).object();
        QCOMPARE(records.size(), 3);
        const QString photos = sandbox.path("Photos");
        QCOMPARE(records[0]["path"].toString(), photos + "/Day 1/CaptureOne");
        QCOMPARE(records[0]["kind"].toString(), "folder");
        QCOMPARE(records[0]["outcome"].toString(), "done");
        QVERIFY(records[0]["message"].toString().startsWith("3 files → CaptureOne.zip ("));
        QCOMPARE(records[0]["bytes"].toInteger(), 303);
        QCOMPARE(records[0]["resultBytes"].toInteger(),
                 qint64(fs::file_size(sandbox.fsPath("Photos/Day 1/CaptureOne.zip"))));
        QVERIFY(records[0]["seconds"].isDouble());
        QCOMPARE(records[1]["path"].toString(), photos + "/Day 2/CaptureOne");
        QCOMPARE(records[1]["outcome"].toString(), "failed");
        QCOMPARE(records[1]["message"].toString(),
                 "1 file isn't in the zip (e.g. pipe). The folder was left in place.");
        QVERIFY(!records[1].contains("resultBytes"));
        QCOMPARE(records[2]["kind"].toString(), "summary");
        QCOMPARE(records[2]["outcome"].toString(), "finished");
        QCOMPARE(records[2]["done"].toInteger(), 1);
        QCOMPARE(records[2]["failed"].toInteger(), 1);
        QCOMPARE(records[2]["left"].toInteger(), 0);
        QCOMPARE(records[2]["files"].toInteger(), filesAndBytes(sandbox.fsPath("Photos/Day 1/CaptureOne")).first);
        QCOMPARE(records[2]["bytesBefore"].toInteger(),
                 filesAndBytes(sandbox.fsPath("Photos/Day 1/CaptureOne")).second);
        QCOMPARE(records[2]["bytesAfter"].toInteger(), records[0]["resultBytes"].toInteger());
        QVERIFY(!records[2].contains("recent")); // only with --older-than
    }

    // Two sessions' zips, the first damaged as the row says: each damaged zip
    // named on standard error with its damage, the sums on standard output,
    // the same in JSON, and nothing on disk changed.
    void check_data() { ZipDamage::checkRows(); }
    void check()
    {
        QFETCH(ZipDamage::Kind, kind);
        QFETCH(QString, damage);
        QFETCH(QString, sums);
        CliSandbox sandbox;
        ZipDamage::makeZip(sandbox.fsPath("Photos/Day 1"), kind);
        ZipDamage::makeZip(sandbox.fsPath("Photos/Day 2"), ZipDamage::Kind::none);
        const Snapshot before = snapshot(sandbox.fsPath("Photos"));
        const int status = damage.isEmpty() ? 0 : 1;

        const Outcome text = sandbox.run({"check", "--jobs", "2", "Photos"});
        QCOMPARE(text.status, status);
        QCOMPARE(text.err, damage.isEmpty() ? QString() : "[1/2] Photos/Day 1: DAMAGED " + damage + "\n");
        const QStringList lines = text.out.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), damage.isEmpty() ? 3 : 2);
        QVERIFY2(lines.last().startsWith(sums), qPrintable(text.out));

        const Outcome quiet = sandbox.run({"check", "--quiet", "Photos"});
        QCOMPARE(quiet.status, status);
        QCOMPARE(quiet.err, text.err);
        QCOMPARE(quiet.out.isEmpty(), damage.isEmpty());

        const Outcome json = sandbox.run({"check", "--json", "Photos"});
        QCOMPARE(json.status, status);
        QList<QJsonObject> records;
        for (const QString &line : json.out.split('\n', Qt::SkipEmptyParts))
            records << QJsonDocument::fromJson(line.toUtf8()).object();
        QCOMPARE(records.size(), 3);
        QCOMPARE(records[0]["path"].toString(), sandbox.path("Photos") + "/Day 1/CaptureOne.zip");
        QCOMPARE(records[0]["kind"].toString(), "zip");
        QCOMPARE(records[0]["outcome"].toString(), damage.isEmpty() ? "sound" : "damaged");
        QCOMPARE(records[0]["message"].toString(), damage.isEmpty() ? "Sound" : damage);
        QCOMPARE(records[1]["outcome"].toString(), "sound");
        QCOMPARE(records[2]["kind"].toString(), "summary");
        QCOMPARE(records[2]["mode"].toString(), "check");
        QCOMPARE(records[2]["done"].toInteger(), damage.isEmpty() ? 2 : 1);
        QCOMPARE(records[2]["failed"].toInteger(), damage.isEmpty() ? 0 : 1);
        QCOMPARE(records[2]["doneBytes"].toInteger() + records[2]["failedBytes"].toInteger(),
                 kind == ZipDamage::Kind::cutShort || kind == ZipDamage::Kind::centralDirectory ? 20'008 : 40'016);

        COMPARE_SNAPSHOTS(snapshot(sandbox.fsPath("Photos")), before);
        // Each of the three logged as a run.
        const QStringList log = sandbox.logLines();
        QVERIFY2(log.filter("Checking 2 zips").size() == 3, qPrintable(log.join('\n')));
    }

    // Sessions on an ext4 volume with every time in them set back: only
    // those that nothing changed in for 90 days are zipped. A change deep
    // inside, or beside the CaptureOne folder in its session, keeps a session
    // open; ten minutes either side of the limit decide.
    void olderThanLeavesRecentSessionsAlone()
    {
        CliSandbox sandbox;
        ScratchVolume volume(sandbox.fsPath("Photos"), ScratchVolume::Kind::ext4);
        if (!volume.mounted())
            QSKIP("setting change times back needs root and a loop device");
        const QDateTime now = QDateTime::currentDateTime();
        const QDateTime limit = now.addSecs(-90 * 24 * 3600);
        Times times(sandbox.fsPath("Photos"));
        const auto session = [&](const QString &name, const QDateTime &when) {
            const fs::path folder = sandbox.fsPath("Photos/" + name);
            makeSidecar(folder);
            writeFile(folder / "CaptureOne/Cache/Proxies/deep/x.cop", "proxy");
            writeFile(folder / (name.toStdString() + ".cosessiondb"), "db");
            fs::create_directories(folder / "Capture");
            times.set(folder, when);
            return folder;
        };
        session("Old", now.addDays(-200));
        session("Fresh", now);
        session("Just over", limit.addSecs(-600));
        session("Just under", limit.addSecs(600));
        const fs::path deep = session("Deep edit", now.addDays(-200));
        times.set(deep / "CaptureOne/Cache/Proxies/deep/x.cop", now.addSecs(-3600)); // its folders keep their old times
        const fs::path beside = session("Beside edit", now.addDays(-200));
        times.set(beside / "Beside edit.cosessiondb", now.addSecs(-3600));
        QVERIFY(volume.setTimes(times.all()));
        const QString photos = sandbox.path("Photos");
        const auto changed = [](const QDateTime &when) {
            return "changed " + when.toString("yyyy-MM-dd HH:mm") + ", within 90 days";
        };
        const QStringList recent{"Beside edit", "Deep edit", "Fresh", "Just under"};
        const QStringList before = tree(sandbox.fsPath("Photos"));

        const Outcome scan = sandbox.run({"scan", "--older-than", "90d", "Photos"});
        QCOMPARE(scan.status, 0);
        QStringList lines = scan.out.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 7);
        QVERIFY2(lines[0].endsWith("/Beside edit/CaptureOne · 4 files · 8 items · 308 bytes · "
                                   + changed(now.addSecs(-3600))),
                 qPrintable(lines[0]));
        QVERIFY2(lines[1].endsWith(" · " + changed(now.addSecs(-3600))), qPrintable(lines[1]));
        QVERIFY2(lines[2].contains("/Fresh/CaptureOne · ") && lines[2].contains(" · changed "), qPrintable(lines[2]));
        QVERIFY2(lines[3].endsWith("/Just over/CaptureOne · 4 files · 8 items · 308 bytes"), qPrintable(lines[3]));
        QVERIFY2(lines[4].endsWith(" · " + changed(limit.addSecs(600))), qPrintable(lines[4]));
        QVERIFY2(lines[5].endsWith("/Old/CaptureOne · 4 files · 8 items · 308 bytes"), qPrintable(lines[5]));
        QCOMPARE(lines[6], "6 folders (24 files, 2 KB) and 0 zips (Zero KB unzipped) · 4 folders changed within 90 days");

        const Outcome json = sandbox.run({"scan", "--json", "--older-than", "2160h", "Photos"}); // 90 days in hours
        for (const QString &line : json.out.split('\n', Qt::SkipEmptyParts)) {
            const QJsonObject record = QJsonDocument::fromJson(line.toUtf8()).object();
            const QString name = record["path"].toString().section('/', -2, -2);
            QCOMPARE(record["recent"].toBool(), recent.contains(name));
            if (name == "Old")
                QCOMPARE(record["changed"].toString(), now.addDays(-200).toUTC().toString(Qt::ISODate));
        }

        const Outcome dryRun = sandbox.run({"zip", "-n", "--older-than", "90d", "--after", "trash", "Photos"});
        QCOMPARE(dryRun.status, 0);
        lines = dryRun.out.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.filter(QRegularExpression("^Would leave .* alone: changed ")).size(), 4);
        QVERIFY(
            lines.contains("Would leave " + photos + "/Deep edit/CaptureOne alone: " + changed(now.addSecs(-3600))));
        QCOMPARE(lines
                     .filter(QRegularExpression("^Would zip " + QRegularExpression::escape(photos)
                                                + "/(Just over|Old)/CaptureOne "))
                     .size(),
                 2);
        QCOMPARE(lines.last(), "Would zip 2 folders (616 bytes), then move them to the Trash. "
                               "Would leave 4 folders alone, changed within 90 days. Nothing was changed.");
        QCOMPARE(tree(sandbox.fsPath("Photos")), before);

        const Outcome run = sandbox.run({"zip", "--older-than", "90d", "--after", "keep", "Photos"});
        QCOMPARE(run.status, 0);
        lines = run.out.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 4);
        QVERIFY2(lines[0].startsWith("[1/2] Photos/Just over: "), qPrintable(lines[0]));
        QVERIFY2(lines[1].startsWith("[2/2] Photos/Old: "), qPrintable(lines[1]));
        QCOMPARE(lines[2], "2 zipped"); // nothing "left": the recent ones are no part of the run
        QVERIFY2(lines[3].startsWith("8 files in 2 folders → 2 zips; 616 bytes → "), qPrintable(lines[3]));
        for (const QString &name : QStringList{"Old", "Just over", "Fresh", "Just under", "Deep edit", "Beside edit"})
            QCOMPARE(fs::exists(sandbox.fsPath("Photos/" + name + "/CaptureOne.zip")), !recent.contains(name));
        const QStringList log = sandbox.logLines();
        QVERIFY2(log.filter(QRegularExpression("^Zipping 2 folders, 616 bytes, ")).size() == 1,
                 qPrintable(log.join('\n')));
        for (const QString &name : recent)
            QVERIFY2(log.filter("/" + name + "/").isEmpty(), qPrintable(log.join('\n')));

        // The zips just made are changes beside their folders: a second run finds nothing to take.
        const Outcome again = sandbox.run({"zip", "--older-than", "90d", "Photos"});
        QCOMPARE(again.status, 0);
        QCOMPARE(again.out, "Every CaptureOne folder here changed within 90 days; nothing to zip.\n");
    }

    // Three sessions on an ext4 volume, every time in them 200 days old, and
    // one change: a session is in use whatever part of its tree changed, by
    // modification or change time, and a change above it, where no session
    // database is, leaves it to be zipped.
    void olderThanSeesASessionInUse_data()
    {
        QTest::addColumn<QString>("change"); // edit: its times an hour ago; add: a new file; put back: its
                                             // modification time set 200 days back again; unzip: tolvane-cli unzips
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("taken"); // the sessions zipped
        const QStringList plain{"Clients/Plain"};
        const QStringList wedding{"Wedding/Capture", "Wedding/Capture/2025/day1"};
        QTest::newRow("nothing") << QString() << QString() << plain + wedding;
        QTest::newRow("a photo deep in a folder beside") << "edit"
                                                         << "Clients/Plain/Capture/2025/day1/b.raw" << wedding;
        QTest::newRow("an export in the session") << "edit"
                                                  << "Wedding/Output/f.jpg" << plain;
        QTest::newRow("the session database above") << "edit"
                                                    << "Wedding/Wedding.cosessiondb" << plain;
        QTest::newRow("a photo added beside one of the session's CaptureOne folders")
            << "add"
            << "Wedding/Capture/2025/day1/g.raw" << plain;
        QTest::newRow("the session database restored with its old time") << "put back"
                                                                         << "Wedding/Wedding.cosessiondb" << plain;
        QTest::newRow("a session unzipped") << "unzip"
                                            << "Clients/Plain" << wedding;
        QTest::newRow("a file above, no session database") << "edit"
                                                           << "Clients/notes.txt" << plain + wedding;
    }
    void olderThanSeesASessionInUse()
    {
        QFETCH(QString, change);
        QFETCH(QString, path);
        QFETCH(QStringList, taken);
        CliSandbox sandbox;
        ScratchVolume volume(sandbox.fsPath("Photos"), ScratchVolume::Kind::ext4);
        if (!volume.mounted())
            QSKIP("setting change times back needs root and a loop device");
        makeSidecar(sandbox.fsPath("Photos/Clients/Plain"));
        writeFile(sandbox.fsPath("Photos/Clients/Plain/Capture/2025/day1/b.raw"), "raw");
        writeFile(sandbox.fsPath("Photos/Clients/notes.txt"), "notes");
        writeFile(sandbox.fsPath("Photos/Wedding/Wedding.cosessiondb"), "db");
        makeSidecar(sandbox.fsPath("Photos/Wedding/Capture"));
        makeSidecar(sandbox.fsPath("Photos/Wedding/Capture/2025/day1"));
        writeFile(sandbox.fsPath("Photos/Wedding/Capture/2025/day1/e.raw"), "raw");
        writeFile(sandbox.fsPath("Photos/Wedding/Output/f.jpg"), "jpg");
        if (change == "unzip")
            QCOMPARE(sandbox.run({"zip", "--after", "delete", "Photos/" + path}).status, 0);
        const QDateTime old = QDateTime::currentDateTime().addDays(-200);
        Times times(sandbox.fsPath("Photos"));
        for (const char *top : {"Clients", "Wedding"})
            times.set(sandbox.fsPath(QString("Photos/") + top), old);
        if (change == "edit")
            times.set(sandbox.fsPath("Photos/" + path), QDateTime::currentDateTime().addSecs(-3600));
        QVERIFY(volume.setTimes(times.all()));
        const fs::path changed = sandbox.fsPath("Photos/" + path);
        if (change == "add")
            writeFile(changed, "raw");
        if (change == "put back") {
            const timespec back[2] = {{old.toSecsSinceEpoch(), 0}, {old.toSecsSinceEpoch(), 0}};
            QVERIFY(::utimensat(AT_FDCWD, changed.c_str(), back, AT_SYMLINK_NOFOLLOW) == 0);
        }
        if (change == "unzip")
            QCOMPARE(sandbox.run({"unzip", "--after", "delete", "Photos/" + path}).status, 0);

        const Outcome run = sandbox.run({"zip", "--older-than", "90d", "--after", "keep", "Photos"});
        QCOMPARE(run.status, 0);
        QStringList zipped;
        for (const QString &session : QStringList{"Clients/Plain", "Wedding/Capture", "Wedding/Capture/2025/day1"})
            if (fs::exists(sandbox.fsPath("Photos/" + session + "/CaptureOne.zip")))
                zipped << session;
        QCOMPARE(zipped, taken);
    }

    // --notify, on a private session bus with a stand-in for the desktop's
    // notification server: a notice only when a run did something or failed,
    // and the command waits for the click or the dismissal.
    void notify_data()
    {
        QTest::addColumn<bool>("server");
        QTest::addColumn<bool>("failing");
        QTest::addColumn<QString>("olderThan");
        QTest::addColumn<QString>("headline"); // empty: no notice
        QTest::addColumn<int>("status");
        QTest::newRow("zipped") << true << false << "0h"
                                << "Zipped 1 folder in @" << 0;
        QTest::newRow("failed") << true << true << "0h"
                                << "1 folder failed in @" << 1;
        QTest::newRow("nothing old enough") << true << false << "90d" << QString() << 0;
        QTest::newRow("no server") << false << false << "0h" << QString() << 0;
    }
    void notify()
    {
        QFETCH(bool, server);
        QFETCH(bool, failing);
        QFETCH(QString, olderThan);
        QFETCH(QString, headline);
        QFETCH(int, status);
        SessionBus bus;
        if (bus.address().isEmpty())
            QSKIP("no dbus-daemon to run a session bus");
        CliSandbox sandbox;
        sandbox.overrides.insert("DBUS_SESSION_BUS_ADDRESS", bus.address());
        NotificationServer notifications;
        if (server)
            QVERIFY(notifications.serve(QDBusConnection::connectToBus(bus.address(), "notification server")));
        const auto disconnect = qScopeGuard([] { QDBusConnection::disconnectFromBus("notification server"); });
        const fs::path session = makeSidecar(sandbox.fsPath("Photos/Day 1"));
        if (failing)
            QVERIFY(::mkfifo((session / "pipe").c_str(), 0600) == 0);

        QProcess cli;
        sandbox.start(cli, {"zip", "--notify", "--older-than", olderThan, "Photos"});
        if (!headline.isEmpty()) {
            QTRY_COMPARE_WITH_TIMEOUT(notifications.received.size(), 1, 60000);
            const NotificationServer::Received &notice = notifications.received.first();
            QCOMPARE(notice.summary, headline.replace("@", sandbox.path("Photos")));
            QVERIFY2(notice.body.startsWith(failing ? "0 zipped · 1 failed"
                                                    : "1 zipped\n3 files in 1 folder → 1 zip; 303 bytes → "),
                     qPrintable(notice.body));
            // Nobody at a terminal: the command ends, and a click starts the
            // window through the desktop entry, as the server does for one.
            QCOMPARE(notice.actions, QStringList());
            QCOMPARE(notice.hints.value("desktop-entry").toString(), "app.tolvane.Tolvane");
        }
        // Over already, without anyone dismissing the notice.
        QTRY_COMPARE_WITH_TIMEOUT(cli.state(), QProcess::NotRunning, 60000);
        QCOMPARE(cli.exitCode(), status);
        QCOMPARE(notifications.received.size(), headline.isEmpty() ? 0 : 1);
    }

    // Only a damaged zip is news, and its notice names it with its damage.
    void notifyDamagedZip_data()
    {
        QTest::addColumn<ZipDamage::Kind>("kind");
        QTest::addColumn<QString>("headline"); // empty: no notice
        QTest::newRow("sound") << ZipDamage::Kind::none << QString();
        QTest::newRow("damaged") << ZipDamage::Kind::flippedByte << "1 zip damaged in @";
    }
    void notifyDamagedZip()
    {
        QFETCH(ZipDamage::Kind, kind);
        QFETCH(QString, headline);
        SessionBus bus;
        if (bus.address().isEmpty())
            QSKIP("no dbus-daemon to run a session bus");
        CliSandbox sandbox;
        sandbox.overrides.insert("DBUS_SESSION_BUS_ADDRESS", bus.address());
        NotificationServer notifications;
        QVERIFY(notifications.serve(QDBusConnection::connectToBus(bus.address(), "notification server")));
        const auto disconnect = qScopeGuard([] { QDBusConnection::disconnectFromBus("notification server"); });
        ZipDamage::makeZip(sandbox.fsPath("Photos/Day 1"), kind);

        const Outcome outcome = sandbox.run({"check", "--quiet", "--notify", "Photos"});
        QCOMPARE(outcome.status, headline.isEmpty() ? 0 : 1);
        if (headline.isEmpty()) {
            QCOMPARE(notifications.received.size(), 0);
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(notifications.received.size(), 1, 60000);
        const NotificationServer::Received &notice = notifications.received.first();
        QCOMPARE(notice.summary, headline.replace("@", sandbox.path("Photos")));
        QVERIFY2(notice.body.endsWith(sandbox.path("Photos")
                                      + "/Day 1/CaptureOne.zip: CRC error in "
                                        "CaptureOne/Cache/Proxies/IMG_0412.cop."),
                 qPrintable(notice.body));
        QCOMPARE(notice.hints.value("desktop-entry").toString(), "app.tolvane.Tolvane");
    }

    // A click on the notice opens the folder in the window, here one already
    // running on the same bus; the command then ends with the run's status.
    void notifyClickOpensTheFolder()
    {
        SessionBus bus;
        if (bus.address().isEmpty())
            QSKIP("no dbus-daemon to run a session bus");
        CliSandbox sandbox;
        sandbox.overrides.insert("DBUS_SESSION_BUS_ADDRESS", bus.address());
        NotificationServer notifications;
        QVERIFY(notifications.serve(QDBusConnection::connectToBus(bus.address(), "notification server")));
        const auto disconnect = qScopeGuard([] { QDBusConnection::disconnectFromBus("notification server"); });
        makeSidecar(sandbox.fsPath("Photos & more/Day 1"));

        QProcess window;
        window.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        sandbox.program = qEnvironmentVariable("TOLVANE_APP");
        sandbox.start(window, {});
        sandbox.program = qEnvironmentVariable("TOLVANE_CLI");
        QVERIFY(window.waitForStarted());
        const auto closeWindow = qScopeGuard([&] {
            window.terminate();
            window.waitForFinished(30000);
        });
        QTRY_VERIFY_WITH_TIMEOUT(sandbox.logLines().size() == 1, 30000); // launched, and owns the name

        // Started from a terminal: the command waits for the click.
        int master = -1, terminal = -1;
        QVERIFY(::openpty(&master, &terminal, nullptr, nullptr, nullptr) == 0);
        const auto closeTerminal = qScopeGuard([&] {
            ::close(master);
            ::close(terminal);
        });
        QProcess cli;
        cli.setStandardInputFile(QString::fromLocal8Bit(::ttyname(terminal)));
        sandbox.start(cli, {"zip", "--notify", "--after", "keep", "Photos & more"});
        QTRY_COMPARE_WITH_TIMEOUT(notifications.received.size(), 1, 60000);
        QCOMPARE(notifications.received.first().actions.value(0), "default");
        notifications.click(1);
        QVERIFY(cli.waitForFinished(60000));
        QCOMPARE(cli.exitCode(), 0);
        // The command's own scan, then the window's.
        QTRY_COMPARE_WITH_TIMEOUT(sandbox.logLines().filter("Scanning " + sandbox.path("Photos & more")).size(), 2,
                                  30000);
    }

    // Folders the walk cannot read are named on standard error and in the
    // log, and end the command with 1; the rest is worked on.
    void unreadableFolders_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<bool>("reminded"); // under a summary that does not say it
        QTest::addColumn<bool>("zipped");
        QTest::newRow("scan") << QStringList{"scan", "Photos"} << " · 1 folder couldn't be read\n" << false << false;
        QTest::newRow("dry run") << QStringList{"zip", "-n", "Photos"} << "Would zip 1 folder (" << true << false;
        QTest::newRow("run") << QStringList{"zip", "Photos"} << "1 zipped\n" << true << true;
    }
    void unreadableFolders()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, summary);
        QFETCH(bool, reminded);
        QFETCH(bool, zipped);
        CliSandbox sandbox;
        sandbox.unprivileged = true;
        makeSidecar(sandbox.fsPath("Photos/Day 1"));
        makeSidecar(sandbox.fsPath("Photos/Locked"));
        Unprivileged::handOver(sandbox.fsPath(""));
        fs::permissions(sandbox.fsPath("Photos/Locked"), fs::perms::none);
        const Outcome outcome = sandbox.run(arguments);
        fs::permissions(sandbox.fsPath("Photos/Locked"), fs::perms::owner_all);
        QCOMPARE(outcome.status, 1);
        const QString line = "can't read " + sandbox.path("Photos/Locked") + ": Permission denied";
        QCOMPARE(outcome.err, "tolvane-cli: " + line + "\n"
                                  + (reminded ? "tolvane-cli: 1 folder couldn't be read (named above)\n" : ""));
        QVERIFY2(outcome.out.contains(summary), qPrintable(outcome.out));
        QCOMPARE(fs::exists(sandbox.fsPath("Photos/Day 1/CaptureOne.zip")), zipped);
        QVERIFY(fs::exists(sandbox.fsPath("Photos/Locked/CaptureOne")));
        QVERIFY2(sandbox.logLines().contains("Couldn't read " + sandbox.path("Photos/Locked") + ": Permission denied"),
                 qPrintable(sandbox.logLines().join('\n')));
    }

    // A file the zip tool can't read is named, with the system's reason,
    // before anything is zipped; the folder stays.
    void unreadableFileIsNamed()
    {
        CliSandbox sandbox;
        sandbox.unprivileged = true;
        const fs::path folder = makeSidecar(sandbox.fsPath("Photos/Day 1"));
        Unprivileged::handOver(sandbox.fsPath(""));
        fs::permissions(folder / "Cache/f0.cot", fs::perms::none);
        const Outcome outcome = sandbox.run({"zip", "Photos"});
        QCOMPARE(outcome.status, 1);
        const QString why = "Couldn't read Cache/f0.cot: Permission denied";
        QVERIFY2(outcome.err.contains(why), qPrintable(outcome.err));
        QVERIFY2(sandbox.logLines().filter(why).size() == 1, qPrintable(sandbox.logLines().join('\n')));
        QVERIFY(fs::exists(folder / "Cache/f0.cot"));
        QVERIFY(!fs::exists(sandbox.fsPath("Photos/Day 1/CaptureOne.zip")));
    }

    // A link to a session folder is not followed, and scan says so.
    void linksAreNamedNotFollowed()
    {
        CliSandbox sandbox;
        makeSidecar(sandbox.fsPath("Elsewhere/Day 1"));
        fs::create_directories(sandbox.fsPath("Photos"));
        fs::create_directory_symlink("../Elsewhere/Day 1", sandbox.fsPath("Photos/Day 1"));
        const Outcome outcome = sandbox.run({"scan", "Photos"});
        QCOMPARE(outcome.status, 0);
        QCOMPARE(outcome.out,
                 "link   · " + sandbox.path("Photos/Day 1")
                     + " · a link to a folder, not followed\n"
                       "0 folders (0 files, Zero KB) and 0 zips (Zero KB unzipped) · 1 link not followed\n");
    }

    // The dry run asks what the run will ask: whether it can read every
    // folder of the item, write beside it and move what goes to the Trash.
    // Each case is run for real after it: the item the dry run said would
    // fail fails, the other is zipped.
    void dryRunForetellsTheRun_data()
    {
        QTest::addColumn<QString>("volume"); // what Day 2 lies on: "", "tmpfs" or "read-only"
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("reason"); // @: the sandbox
        QTest::newRow("unreadable subfolder")
            << "" << "delete" << "can't read @/Photos/Day 2/CaptureOne/Cache: Permission denied";
        QTest::newRow("a volume without a Trash")
            << "tmpfs" << "trash" << "can't move it to the Trash: no trash takes it on this volume";
        QTest::newRow("read-only volume") << "read-only" << "delete"
                                          << "can't write CaptureOne.zip: Read-only file system";
    }
    void dryRunForetellsTheRun()
    {
        QFETCH(QString, volume);
        QFETCH(QString, after);
        QFETCH(QString, reason);
        CliSandbox sandbox;
        std::optional<ScratchVolume> mounted;
        if (!volume.isEmpty()) {
            mounted.emplace(sandbox.fsPath("Photos/Day 2"));
            if (!mounted->mounted())
                QSKIP("mounting a volume needs root");
        }
        makeSidecar(sandbox.fsPath("Photos/Day 1"));
        makeSidecar(sandbox.fsPath("Photos/Day 2"));
        const fs::path locked = sandbox.fsPath("Photos/Day 2/CaptureOne/Cache");
        if (volume.isEmpty()) {
            sandbox.unprivileged = true;
            Unprivileged::handOver(sandbox.fsPath(""));
            fs::permissions(locked, fs::perms::none);
        } else if (volume == "read-only") {
            QVERIFY(::mount(nullptr, sandbox.fsPath("Photos/Day 2").c_str(), nullptr, MS_REMOUNT | MS_RDONLY,
                            nullptr)
                    == 0);
        }
        const auto unlock = qScopeGuard([&] {
            if (volume.isEmpty())
                fs::permissions(locked, fs::perms::owner_all);
        });

        const Outcome dryRun = sandbox.run({"zip", "-n", "--after", after, "Photos"});
        QCOMPARE(dryRun.status, 1);
        const QString foretold = "tolvane-cli: " + sandbox.path("Photos/Day 2/CaptureOne") + " would fail: "
                                 + QString(reason).replace("@", sandbox.path()) + "\n";
        QVERIFY2(dryRun.err.contains(foretold), qPrintable(dryRun.err));
        QVERIFY2(!dryRun.err.contains("Day 1/CaptureOne would fail"), qPrintable(dryRun.err));
        // The unreadable folder's bytes are not counted.
        QVERIFY2(QRegularExpression("Would zip 2 folders \\((303|606) bytes\\), then "
                                    + QString(after == "trash" ? "move them to the Trash" : "delete them")
                                    + "\\. 1 of them would fail\\. Nothing was changed\\.\n$")
                     .match(dryRun.out)
                     .hasMatch(),
                 qPrintable(dryRun.out));
        QVERIFY(!fs::exists(sandbox.fsPath("Photos/Day 1/CaptureOne.zip")));
        QVERIFY(!fs::exists(sandbox.fsPath("Photos/Day 2/CaptureOne.zip")));

        const Outcome run = sandbox.run({"zip", "--after", after, "Photos"});
        QCOMPARE(run.status, dryRun.status);
        QVERIFY2(run.err.contains("[2/2] Photos/Day 2: FAILED "), qPrintable(run.err));
        QVERIFY2(run.out.startsWith("[1/2] Photos/Day 1: 3 files → CaptureOne.zip"), qPrintable(run.out));
        QVERIFY(fs::exists(sandbox.fsPath("Photos/Day 1/CaptureOne.zip")));
        QVERIFY(fs::exists(sandbox.fsPath("Photos/Day 2/CaptureOne")));
    }

    // --report is opened before anything runs, and written for a dry run
    // too, with the reason for each folder passed over.
    void reportFile_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error"); // @: the sandbox
        QTest::addColumn<QString>("line"); // of the report, Day 1's; empty: no report
        QTest::newRow("in a missing folder")
            << QStringList{"zip", "--report", "Missing/report.txt", "Photos"} << 2
            << "tolvane-cli: can't write the report to Missing/report.txt: " << QString();
        QTest::newRow("dry run") << QStringList{"zip", "-n", "--report", "report.txt", "Photos"} << 0 << QString()
                                 << "· @/Photos/Day 1/CaptureOne (not zipped)";
        QTest::newRow("left out as recent")
            << QStringList{"zip", "--older-than", "12h", "--report", "report.txt", "Photos"} << 0 << QString()
            << "· @/Photos/Day 1/CaptureOne (not zipped: changed %1, within 12 hours)";
    }
    void reportFile()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, error);
        QFETCH(QString, line);
        CliSandbox sandbox;
        makeSidecar(sandbox.fsPath("Photos/Day 1"));
        const QString changed = QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm");
        const Outcome outcome = sandbox.run(arguments);
        QCOMPARE(outcome.status, status);
        QVERIFY2(outcome.err.startsWith(error.replace("@", sandbox.path())), qPrintable(outcome.err));
        QVERIFY(!fs::exists(sandbox.fsPath("Photos/Day 1/CaptureOne.zip")));
        QCOMPARE(QFile::exists(sandbox.path("report.txt")), !line.isEmpty());
        if (line.isEmpty())
            return;
        const QStringList report = QString::fromUtf8(readFile(sandbox.path("report.txt"))).split('\n');
        QCOMPARE(report.value(0), "Tolvane (zip): " + sandbox.path("Photos"));
        QCOMPARE(report.contains("Dry run: nothing was changed."), arguments.contains("-n"));
        line.replace("@", sandbox.path());
        // The minute may have turned between the folder and the run.
        QVERIFY2(report.contains(line.arg(changed))
                     || report.contains(line.arg(QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm"))),
                 qPrintable(report.join('\n')));
    }

    // Quiet is for cron, which mails whatever a command prints: a run that
    // did everything prints nothing.
    void quietSaysNothingOnSuccess()
    {
        CliSandbox sandbox;
        makeSidecar(sandbox.fsPath("Photos/Day 1"));
        const Outcome outcome = sandbox.run({"zip", "--quiet", "Photos"});
        QCOMPARE(outcome.status, 0);
        QCOMPARE(outcome.out, QString());
        QCOMPARE(outcome.err, QString());
        QVERIFY(fs::exists(sandbox.fsPath("Photos/Day 1/CaptureOne.zip")));
    }

    // A name holding a line feed or an escape stays on its line, on the
    // terminal and in the report, written as the log writes it.
    void controlCharactersInNames()
    {
        CliSandbox sandbox;
        makeSidecar(sandbox.fsPath("Photos/Day\n1"));
        makeSidecar(sandbox.fsPath("Photos/Day\x1b[2J2"));
        const Outcome scan = sandbox.run({"scan", "Photos"});
        QCOMPARE(scan.status, 0);
        const QStringList lines = scan.out.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 3);
        QVERIFY2(lines[0].contains(sandbox.path("Photos/Day\\x0A1/CaptureOne · 3 files")), qPrintable(scan.out));
        QVERIFY2(lines[1].contains(sandbox.path("Photos/Day\\x1B[2J2/CaptureOne · 3 files")), qPrintable(scan.out));

        const Outcome run = sandbox.run({"zip", "--report", "report.txt", "Photos"});
        QCOMPARE(run.status, 0);
        QVERIFY2(run.out.startsWith("[1/2] Photos/Day\\x0A1: "), qPrintable(run.out));
        QVERIFY(!run.out.contains('\x1b'));
        const QString report = QString::fromUtf8(readFile(sandbox.path("report.txt")));
        QVERIFY2(report.contains("\n✓ " + sandbox.path("Photos/Day\\x0A1/CaptureOne (3 files → ")), qPrintable(report));
        QVERIFY(!report.contains('\x1b'));
    }

    // A standard output closed by the caller, and --notify without a
    // session bus, are said on standard error; only the first is a failure.
    void writeErrors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("closed"); // standard output
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error");
        QTest::newRow("closed output") << QStringList{"zip", "Photos"} << true << 1
                                       << "tolvane-cli: couldn't write to standard output: Bad file descriptor\n";
        QTest::newRow("closed output, quiet") << QStringList{"zip", "-q", "Photos"} << true << 0 << QString();
        QTest::newRow("notify without a bus") << QStringList{"zip", "-q", "--notify", "Photos"} << false << 0
                                              << "tolvane-cli: couldn't show the notification: ";
    }
    void writeErrors()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, closed);
        QFETCH(int, status);
        QFETCH(QString, error);
        CliSandbox sandbox;
        makeSidecar(sandbox.fsPath("Photos/Day 1"));
        sandbox.overrides.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + sandbox.path("no bus"));
        if (closed) {
            arguments.prepend(sandbox.program);
            arguments = QStringList{"-c", "exec \"$@\" >&-", "sh"} + arguments;
            sandbox.program = "/bin/sh";
        }
        const Outcome outcome = sandbox.run(arguments);
        QCOMPARE(outcome.status, status);
        QVERIFY2(error.isEmpty() ? outcome.err.isEmpty() : outcome.err.startsWith(error), qPrintable(outcome.err));
        QCOMPARE(outcome.err.count('\n'), error.isEmpty() ? 0 : 1);
        QVERIFY(fs::exists(sandbox.fsPath("Photos/Day 1/CaptureOne.zip"))); // the run went on
    }

    // With the output in a file and standard error on a terminal, the status
    // line shows there; the file gets the lines alone.
    void progressOnStandardError()
    {
        CliSandbox sandbox;
        sandbox.overrides.insert("TERM", "xterm");
        makeSidecar(sandbox.fsPath("Photos/Day 1"));
        TerminalRun cli(sandbox, {"zip", "Photos"}, sandbox.path("out.txt"));
        QVERIFY(cli.pid >= 0);
        const QString terminal = QString::fromUtf8(cli.read());
        QCOMPARE(cli.wait(), 0);
        QVERIFY2(terminal.contains("\r\x1b[K"), qPrintable(terminal));
        const QString output = QString::fromUtf8(readFile(sandbox.path("out.txt")));
        QVERIFY2(output.startsWith("[1/1] Photos/Day 1: 3 files → CaptureOne.zip") && output.contains("\n1 zipped\n"),
                 qPrintable(output));
        QVERIFY(!output.contains('\x1b') && !output.contains('\r'));
    }

    // Numbers a person reads are grouped as the locale groups them, in
    // every line alike.
    void countsInTheLocalesGrouping()
    {
        CliSandbox sandbox;
        sandbox.overrides.insert("LC_ALL", "en_US.UTF-8");
        sandbox.overrides.insert("LANGUAGE", "en");
        for (int i = 0; i < 1234; ++i)
            writeFile(sandbox.fsPath("Photos/Day 1/CaptureOne/Cache") / ("f" + std::to_string(i)), "x");
        const Outcome scan = sandbox.run({"scan", "Photos"});
        QVERIFY2(scan.out.contains("/CaptureOne · 1,234 files · 1,236 items · ")
                     && scan.out.contains("1 folder (1,234 files, "),
                 qPrintable(scan.out));
        const Outcome run = sandbox.run({"zip", "--after", "keep", "Photos"});
        QCOMPARE(run.status, 0);
        QVERIFY2(run.out.contains(": 1,234 files → CaptureOne.zip") && run.out.contains("\n1,234 files in 1 folder → 1 zip; "),
                 qPrintable(run.out));
    }

    // Ctrl-C in a terminal, SIGTERM and a closed terminal through a pipe: the
    // window's Cancel, then an exit status that names the signal.
    void interrupted_data()
    {
        QTest::addColumn<int>("signal");
        QTest::addColumn<bool>("terminal");
        QTest::addColumn<int>("status");
        QTest::newRow("Ctrl-C in a terminal") << SIGINT << true << 130;
        QTest::newRow("SIGTERM") << SIGTERM << false << 143;
        QTest::newRow("SIGHUP") << SIGHUP << false << 129;
    }
    void interrupted()
    {
        QFETCH(int, signal);
        QFETCH(bool, terminal);
        QFETCH(int, status);
        CliSandbox sandbox;
        sandbox.overrides.insert("TERM", "xterm");
        makeSlowSidecar(sandbox.fsPath("Photos/Day 1"));
        const QStringList before = tree(sandbox.fsPath("Photos"));
        QString output;
        int exitStatus = -1;
        if (terminal) {
            TerminalRun cli(sandbox, {"zip", "--after", "delete", "Photos"});
            QVERIFY(cli.pid >= 0);
            bool signalled = false, again = false;
            const QByteArray read = cli.read([&](const QByteArray &all) {
                if (!signalled && QRegularExpression("· Zipping [1-9]").match(QString::fromUtf8(all)).hasMatch()) {
                    ::kill(cli.pid, signal);
                    signalled = true;
                } else if (signalled && !again && all.contains("Cancelling…")) {
                    ::kill(cli.pid, signal); // a second one cannot skip the cleanup
                    again = true;
                }
            });
            exitStatus = cli.wait();
            output = QString::fromUtf8(read);
            QVERIFY2(signalled, qPrintable(output));
            QVERIFY2(output.contains("\r\x1b[K[1/1] Photos/Day 1 · Zipping "), qPrintable(output));
            QVERIFY2(output.contains("Cleaning up"), qPrintable(output));
        } else {
            QProcess cli;
            sandbox.start(cli, {"zip", "--after", "delete", "Photos"});
            QTRY_VERIFY_WITH_TIMEOUT(sandbox.logLines().filter("[1/1]").size() == 1, 60000);
            QTest::qWait(300);
            ::kill(pid_t(cli.processId()), signal);
            QVERIFY(cli.waitForFinished(60000));
            exitStatus = cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1;
            output = QString::fromUtf8(cli.readAllStandardOutput());
        }
        QCOMPARE(exitStatus, status);
        QVERIFY2(output.contains("Cancelled · 0 zipped · 1 left"), qPrintable(output));
        QCOMPARE(tree(sandbox.fsPath("Photos")), before);
        QCOMPARE(leftovers(sandbox.fsPath("Photos/Day 1")), QStringList());
        QVERIFY(sandbox.logLines().contains("Cancel requested"));
    }

    // A password-protected zip, unzipped from a terminal: unzip would ask
    // for the password on the terminal and the run wait for good. It is
    // refused, and the zip stays.
    void encryptedZipFromATerminal()
    {
        CliSandbox sandbox;
        const fs::path session = sandbox.fsPath("Photos/Day 1");
        makeSidecar(session);
        QProcess zip;
        zip.setWorkingDirectory(QString::fromStdString(session));
        zip.start("/usr/bin/zip", {"-q", "-r", "-P", "secret", "CaptureOne.zip", "CaptureOne"});
        QVERIFY(zip.waitForFinished() && zip.exitCode() == 0);
        fs::remove_all(session / "CaptureOne");

        TerminalRun cli(sandbox, {"unzip", "--after", "delete", "Photos"});
        QVERIFY(cli.pid >= 0);
        const QString output = QString::fromUtf8(cli.read());
        int status = 0;
        // Still running once the terminal went quiet: the fault itself.
        if (!QTest::qWaitFor([&] { return ::waitpid(cli.pid, &status, WNOHANG) == cli.pid; }, 30000)) {
            ::kill(cli.pid, SIGKILL);
            QFAIL(qPrintable("tolvane-cli hung: " + output));
        }
        ::close(cli.master);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 1);
        QVERIFY2(output.contains("This zip holds encrypted files, so it was left alone."), qPrintable(output));
        QVERIFY(fs::exists(session / "CaptureOne.zip"));
        QVERIFY(!fs::exists(session / "CaptureOne"));
    }

    // The status line where the terminal takes escapes; in a dumb one only
    // the lines, which never count backwards.
    void terminalKinds_data()
    {
        QTest::addColumn<QString>("term");
        QTest::newRow("xterm") << "xterm";
        QTest::newRow("dumb") << "dumb";
    }
    void terminalKinds()
    {
        QFETCH(QString, term);
        CliSandbox sandbox;
        sandbox.overrides.insert("TERM", term);
        makeSidecar(sandbox.fsPath("Photos/Day 1"));
        makeSidecar(sandbox.fsPath("Photos/Day 2"));
        TerminalRun cli(sandbox, {"zip", "--jobs", "1", "Photos"});
        QVERIFY(cli.pid >= 0);
        const QString output = QString::fromUtf8(cli.read());
        QCOMPARE(cli.wait(), 0);
        // Before anything goes, what becomes of the folders: the stored default here.
        QVERIFY2(output.startsWith("Zipping 2 folders, then deleting them; --after trash or keep to change that.\r\n"),
                 qPrintable(output));
        QVERIFY2(output.contains("2 zipped\r\n6 files in 2 folders → 2 zips; 606 bytes → "), qPrintable(output));
        QCOMPARE(output.contains('\x1b'), term == "xterm");
        QCOMPARE(QString(output).remove("\r\n").contains('\r'), term == "xterm");
        // Each status line's bytes done, in the order drawn: never fewer than
        // before, and a finished item counted in full at once.
        qint64 last = 0;
        for (const QRegularExpressionMatch &match :
             QRegularExpression("(Zero KB|(\\d+) bytes) of 606 bytes").globalMatch(output)) {
            QVERIFY2(match.captured(2).toLongLong() >= last, qPrintable(output));
            last = match.captured(2).toLongLong();
        }
        if (term == "xterm")
            QVERIFY2(QRegularExpression("\\[1/2\\] Photos/Day 1: [^\r]*\r\n\r\x1b\\[K[^\r]* · 303 bytes of 606 bytes")
                         .match(output)
                         .hasMatch(),
                     qPrintable(output));
    }

    // A program that holds a file of the folder open for writing may write
    // again after the last check: the folder stays whole, and the item names
    // the file. One that only reads doesn't stop the removal, except on FUSE
    // (here bindfs), where a file deleted while open stays behind hidden.
    void openWritersKeepTheFolder_data()
    {
        QTest::addColumn<QString>("volume");
        QTest::addColumn<QString>("redirect"); // how the other program holds the file
        QTest::addColumn<bool>("kept");
        QTest::newRow("writer") << "" << ">>" << true;
        QTest::newRow("reader") << "" << "<" << false;
        QTest::newRow("writer on FUSE") << "bindfs" << ">>" << true;
        QTest::newRow("reader on FUSE") << "bindfs" << "<" << true;
    }
    void openWritersKeepTheFolder()
    {
        QFETCH(QString, volume);
        QFETCH(QString, redirect);
        QFETCH(bool, kept);
        CliSandbox sandbox;
        std::optional<ScratchVolume> mounted;
        if (volume == "bindfs") {
            mounted.emplace(sandbox.fsPath("Photos"), ScratchVolume::Kind::bindfs);
            if (!mounted->mounted())
                QSKIP("no FUSE here");
        }
        const fs::path folder = makeSidecar(sandbox.fsPath("Photos/Day 1"));
        QProcess holder;
        holder.start("/bin/sh", {"-c", "exec 3" + redirect + "\"$1\"; echo held; exec sleep 600", "sh",
                                 QString::fromStdString((folder / "Cache/f1.cot").native())});
        QVERIFY(holder.waitForReadyRead());
        const auto stop = qScopeGuard([&holder] {
            holder.kill();
            holder.waitForFinished();
        });

        const Outcome outcome = sandbox.run({"zip", "--after", "delete", "Photos"});

        QVERIFY2(outcome.status == (kept ? 1 : 0), qPrintable(outcome.err));
        QCOMPARE(fs::exists(folder / "Cache/f1.cot"), kept);
        QVERIFY(fs::exists(sandbox.fsPath("Photos/Day 1/CaptureOne.zip")));
        if (kept)
            QCOMPARE(outcome.err, "[1/1] Photos/Day 1: FAILED Cache/f1.cot is open "
                                      + QString(redirect == "<" ? "" : "for writing ")
                                      + "in another program. The folder was left in place.\n");
        QCOMPARE(leftovers(sandbox.fsPath("Photos/Day 1")), QStringList());
    }

    // One file the system won't let go: what is left never stands under the
    // folder's name, so the next run can't take it for the folder and zip
    // what is left over the whole zip; it stays hidden, and the run after
    // the file is freed finishes the removal.
    void aRemovalCutShortIsFinishedLater()
    {
        if (::geteuid() != 0)
            QSKIP("makes a file immutable, which needs root");
        CliSandbox sandbox;
        const ScratchVolume volume(sandbox.fsPath("Photos"), ScratchVolume::Kind::ext4, "8m");
        if (!volume.mounted())
            QSKIP("no loop device here");
        const fs::path folder = makeSidecar(sandbox.fsPath("Photos/Day 1"), 6);
        QString stuck = QString::fromStdString((folder / "Cache/f3.cot").native());
        QCOMPARE(QProcess::execute("chattr", {"+i", stuck}), 0);
        auto unstick = qScopeGuard([&stuck] { QProcess::execute("chattr", {"-i", stuck}); });
        const fs::path zip = sandbox.fsPath("Photos/Day 1/CaptureOne.zip");

        const Outcome first = sandbox.run({"zip", "--after", "delete", "Photos"});
        QCOMPARE(first.status, 1);
        QVERIFY2(QRegularExpression("^\\[1/1\\] Photos/Day 1: FAILED Zipped, but couldn't remove the folder: "
                                    "Couldn't remove Cache/f3.cot: Operation not permitted\\. CaptureOne\\.zip holds "
                                    "every file of the folder; what is left of it is hidden beside it as "
                                    "\\.CaptureOne-remove-[0-9A-F-]{36} and goes when the removal is tried again\\.\n$")
                     .match(first.err)
                     .hasMatch(),
                 qPrintable(first.err));
        QVERIFY(!fs::exists(folder));
        const QStringList hidden = leftovers(sandbox.fsPath("Photos/Day 1"));
        QCOMPARE(hidden.size(), 1);
        stuck = sandbox.path("Photos/Day 1/" + hidden[0] + "/Cache/f3.cot");
        QVERIFY(QFile::exists(stuck));
        QCOMPARE(zipEntries(zip).size(), 8); // the two folders and six files

        // Still stuck: the scan lists what is left, the run says so again
        // and the zip stays whole.
        const Outcome scan = sandbox.run({"scan", "Photos"});
        QVERIFY2(scan.out.startsWith("hidden · " + sandbox.path("Photos/Day 1/") + hidden[0]
                                     + " · left by a removal that was cut short; a run settles it\n"),
                 qPrintable(scan.out));
        const Outcome dryRun = sandbox.run({"zip", "-n", "Photos"});
        QVERIFY2(dryRun.out.startsWith("Would delete " + sandbox.path("Photos/Day 1/") + hidden[0]
                                       + ", left by a removal that was cut short: its zip holds every file of it\n"),
                 qPrintable(dryRun.out));
        const Outcome second = sandbox.run({"zip", "--after", "delete", "Photos"});
        QCOMPARE(second.status, 1);
        QVERIFY2(second.err.contains("FAILED Zipped, but couldn't remove the folder: Couldn't remove Cache/f3.cot"),
                 qPrintable(second.err));
        QCOMPARE(zipEntries(zip).size(), 8); // the two folders and six files

        unstick.dismiss();
        QCOMPARE(QProcess::execute("chattr", {"-i", stuck}), 0);
        const Outcome third = sandbox.run({"zip", "--after", "delete", "Photos"});
        QCOMPARE(third.status, 0);
        QCOMPARE(third.err, QString());
        QCOMPARE(leftovers(sandbox.fsPath("Photos/Day 1")), QStringList());
        QCOMPARE(zipEntries(zip).size(), 8); // the two folders and six files
        QVERIFY(sandbox.logLines().contains("  Removed " + hidden[0] + ", left by an interrupted run"));
    }

    // A zip beside the folder that already holds every file of it, contents
    // compared, is kept and only the removal is left; one that holds files
    // the new zip lacks is kept beside in sight, never thrown away. The
    // terminal, --json and the report say what became of it.
    void aZipAlreadyBeside_data()
    {
        QTest::addColumn<QString>("change"); // to the folder, after its first zip
        QTest::addColumn<QString>("line"); // the end of the item's line
        QTest::addColumn<QStringList>("beside");
        QTest::newRow("unchanged") << "" << "3 files → CaptureOne.zip (%1)"
                                   << QStringList{"CaptureOne.zip"};
        QTest::newRow("rewritten at its size and time")
            << "rewritten" << "3 files → CaptureOne.zip (%1); the zip already there went to the Trash"
            << QStringList{"CaptureOne.zip"};
        QTest::newRow("a file gone") << "removed" << "2 files → CaptureOne.zip (%1)"
                                     << QStringList{"CaptureOne.zip"};
        QTest::newRow("a file gone, another added")
            << "replaced" << "3 files → CaptureOne.zip (%1); the zip already there was kept as CaptureOne (older).zip"
            << QStringList{"CaptureOne (older).zip", "CaptureOne.zip"};
        // Another user of a shared folder could take theirs away again, once
        // it stood for the folder.
        QTest::newRow("another user's") << "another user's"
                                        << "3 files → CaptureOne.zip (%1); the zip already there went to the Trash"
                                        << QStringList{"CaptureOne.zip"};
    }
    void aZipAlreadyBeside()
    {
        QFETCH(QString, change);
        QFETCH(QString, line);
        QFETCH(QStringList, beside);
        CliSandbox sandbox;
        // The same session twice: one run for the terminal, one for --json.
        for (const QString &day : {"Photos/Day 1", "Json/Day 1"}) {
            const fs::path folder = makeSidecar(sandbox.fsPath(day));
            QCOMPARE(zipSidecar(sandbox.fsPath(day)), std::string());
            if (change == "rewritten") {
                rewriteKeepingTime(folder / "Cache/f0.cot", std::string(100, 'y'));
            } else if (change == "removed" || change == "replaced") {
                fs::remove(folder / "Cache/f2.cot");
            }
            if (change == "replaced")
                writeFile(folder / "Cache/f9.cot", "a new thumbnail");
            if (change == "another user's") {
                if (::geteuid() != 0)
                    QSKIP("gives a file to another user, which needs root");
                QVERIFY(::chown((folder.parent_path() / "CaptureOne.zip").c_str(), Unprivileged::uid(),
                                Unprivileged::uid()) == 0);
            }
        }
        const fs::path zip = sandbox.fsPath("Photos/Day 1/CaptureOne.zip");
        const auto zipTime = fs::last_write_time(zip);
        const QString report = sandbox.path("report.txt");

        const Outcome outcome = sandbox.run({"zip", "--after", "delete", "--report", report, "Photos"});
        const Outcome json = sandbox.run({"zip", "--json", "--after", "delete", "Json"});

        QCOMPARE(outcome.status, 0);
        const QString size = QString::number(fs::file_size(zip)) + " bytes";
        QCOMPARE(outcome.out.section('\n', 0, 0), "[1/1] Photos/Day 1: " + line.arg(size));
        QCOMPARE(listing(sandbox.fsPath("Photos/Day 1")), beside);
        const bool kept = !line.contains("; ");
        QCOMPARE(fs::last_write_time(zip) == zipTime, kept);
        QCOMPARE(sandbox.logLines().filter(QRegularExpression("^  Existing zip checked in ")).size(), kept ? 2 : 0);
        const QString replaced = line.section("; ", 1);
        QCOMPARE(QString::fromUtf8(readFile(report)).contains("; the zip already there"), !kept);
        const QJsonObject record = QJsonDocument::fromJson(json.out.section('\n', 0, 0).toUtf8()).object();
        QCOMPARE(record["outcome"].toString(), "done");
        QCOMPARE(record["replaced"].toString(), replaced);
    }

private:
    // The after-action's words in the opening log line.
    static QString label(const QString &after, const QString &noun)
    {
        if (after == "trash")
            return "move " + noun + " to trash";
        return after + " " + noun;
    }
};

TOLVANE_TEST_MAIN(CliTest)
#include "tst_Cli.moc"
