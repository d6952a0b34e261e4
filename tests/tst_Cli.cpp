#include "Fixture.h"
#include "Sandbox.h"
#include "StatusRecord.h"
#include "TestMain.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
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

    Outcome run(const QStringList &arguments) const
    {
        QProcess cli;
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

// A folder that takes the zip tool a few seconds: random data does not deflate.
void makeSlowSidecar(const fs::path &session)
{
    for (int i = 0; i < 30; ++i) {
        std::string bytes(3'000'000, '\0');
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
        writeFile(session / "CaptureOne" / ("f" + std::to_string(i) + ".bin"), bytes);
    }
}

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
        QTest::newRow("nothing") << QStringList{} << "tolvane-cli: missing command: scan, zip or unzip";
        QTest::newRow("unknown command") << QStringList{"frob", "Photos"} << "tolvane-cli: unknown command \"frob\"";
        QTest::newRow("unknown option") << QStringList{"zip", "--shred", "Photos"} << "tolvane-cli: Unknown option 'shred'.";
        QTest::newRow("no folder") << QStringList{"zip"} << "tolvane-cli: missing folder";
        QTest::newRow("two folders") << QStringList{"zip", "Photos", "More"} << "tolvane-cli: one folder at a time";
        QTest::newRow("bad after-action") << QStringList{"zip", "--after", "shred", "Photos"}
                                          << "tolvane-cli: --after takes delete, trash or keep, not \"shred\"";
        QTest::newRow("scan with a run's option") << QStringList{"scan", "--dry-run", "Photos"}
                                                  << "tolvane-cli: scan changes nothing and takes only --json";
        QTest::newRow("missing folder") << QStringList{"zip", "Elsewhere"} << "tolvane-cli: can't read @/Elsewhere: No such file or directory";
        QTest::newRow("a file") << QStringList{"unzip", "Photos/notes.txt"} << "tolvane-cli: can't read @/Photos/notes.txt: not a folder";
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
        const Outcome version = sandbox.run({"--version"});
        QCOMPARE(version.status, 0);
        QVERIFY2(QRegularExpression("^tolvane-cli \\S+ \\(\\S+\\)\n$").match(version.out).hasMatch(), qPrintable(version.out));
        const Outcome help = sandbox.run({"--help"});
        QCOMPARE(help.status, 0);
        QVERIFY(help.out.startsWith("Usage: tolvane-cli scan|zip|unzip [options] FOLDER\n"));
        QVERIFY(help.out.contains("--dry-run"));
    }

    void scanAndDryRunChangeNothing()
    {
        CliSandbox sandbox;
        makeSidecar(sandbox.fsPath("Photos/Day 1"));
        makeSidecar(sandbox.fsPath("Photos/Day 2"));
        QCOMPARE(zipSidecar(sandbox.fsPath("Photos/Day 2")), std::string()); // a zip beside its folder
        const QStringList before = tree(sandbox.fsPath("Photos"));

        const Outcome scan = sandbox.run({"scan", "Photos"});
        QCOMPARE(scan.status, 0);
        const QString photos = sandbox.path("Photos");
        QCOMPARE(scan.out.split('\n', Qt::SkipEmptyParts),
                 (QStringList{"folder · " + photos + "/Day 1/CaptureOne · 3 files · 5 items · 303 bytes",
                              "folder · " + photos + "/Day 2/CaptureOne · 3 files · 5 items · 303 bytes · Replaces the existing CaptureOne.zip",
                              "zip    · " + photos + "/Day 2/CaptureOne.zip · 3 files · 5 items · 303 bytes unzipped · "
                                                     "A CaptureOne folder is already here. It goes to the Trash first.",
                              "2 folders (6 files, 606 bytes) and 1 zips (303 bytes unzipped)"}));

        const Outcome json = sandbox.run({"scan", "--json", "Photos"});
        QCOMPARE(json.status, 0);
        const QStringList objects = json.out.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(objects.size(), 3);
        const QJsonObject zip = QJsonDocument::fromJson(objects[2].toUtf8()).object();
        QCOMPARE(zip["kind"].toString(), "zip");
        QCOMPARE(zip["path"].toString(), photos + "/Day 2/CaptureOne.zip");
        QCOMPARE(zip["files"].toInteger(), 3);
        QCOMPARE(zip["bytes"].toInteger(), 303);
        QCOMPARE(zip["counterpart"].toBool(), true);

        const Outcome dryRun = sandbox.run({"zip", "--dry-run", "--after", "trash", "Photos"});
        QCOMPARE(dryRun.status, 0);
        QVERIFY2(dryRun.out.contains(photos + "/Day 1/CaptureOne: 3 files, 303 bytes; would be zipped, then the folder goes to the Trash\n"),
                 qPrintable(dryRun.out));
        QVERIFY(dryRun.out.endsWith("Would zip 2 folders, 606 bytes, then move originals to trash. Nothing was changed.\n"));
        QCOMPARE(sandbox.run({"unzip", "--dry-run", "Photos"}).status, 0);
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

        const Outcome zipped = sandbox.run({"zip", "--after", after, "Photos"});
        QCOMPARE(zipped.status, 0);
        QCOMPARE(zipped.err, QString());
        // Through a pipe: the lines only, no status line and no control characters.
        const QStringList lines = zipped.out.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 3);
        QVERIFY2(lines[0].startsWith("[1/2] Photos/Day 1: 3 files → CaptureOne.zip ("), qPrintable(lines[0]));
        QVERIFY2(lines[1].startsWith("[2/2] Photos/Day 2: 5 files → CaptureOne.zip ("), qPrintable(lines[1]));
        QCOMPARE(lines[2], "2 zipped");
        QVERIFY(!zipped.out.contains('\r') && !zipped.out.contains('\x1b'));
        QCOMPARE(fs::exists(sandbox.fsPath("Photos/Day 2/CaptureOne")), after == "keep");
        QCOMPARE(fs::exists(sandbox.fsPath("home/.local/share/Trash/files/CaptureOne")), after == "trash");
        const QStringList log = sandbox.logLines();
        QVERIFY2(log.value(0).contains(" launched. "), qPrintable(log.value(0)));
        QVERIFY2(log.filter(QRegularExpression("^Zipping 2 folders, .*, then " + label(after, "originals") + ". Drive")).size() == 1,
                 qPrintable(log.join('\n')));
        QVERIFY(!readFile(sandbox.settingsFile()).contains("afterZip")); // the window's setting stays

        if (after == "keep") // the folders would stop the restore
            for (const char *day : {"Photos/Day 1", "Photos/Day 2"})
                fs::remove_all(sandbox.fsPath(day) / "CaptureOne");
        const Outcome unzipped = sandbox.run({"unzip", "--after", after, "Photos"});
        QCOMPARE(unzipped.status, 0);
        QVERIFY2(unzipped.out.endsWith("\n2 unzipped\n"), qPrintable(unzipped.out));
        QVERIFY2(unzipped.out.startsWith("[1/2] Photos/Day 1: Unzipped 3 files → CaptureOne ("), qPrintable(unzipped.out));
        QCOMPARE(tree(sandbox.fsPath("Photos/Day 2/CaptureOne")), folders);
        QCOMPARE(fs::exists(sandbox.fsPath("Photos/Day 2/CaptureOne.zip")), after == "keep");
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
        QCOMPARE(outcome.out, "[2/2] Photos/Day 2: FAILED 1 file isn't in the zip (e.g. pipe). The folder was left in place.\n"
                              "1 zipped · 1 failed\n");
        QVERIFY(fs::exists(bad / "Cache/f0.cot"));
        const QString written = QString::fromUtf8(readFile(report));
        QVERIFY2(written.startsWith("Tolvane (zip): " + sandbox.path("Photos") + "\n\n✓ "), qPrintable(written));
        QVERIFY(written.contains("✗ " + QString::fromStdString(bad.native()) + ": 1 file isn't in the zip"));
    }

    void jsonRecords()
    {
        CliSandbox sandbox;
        makeSidecar(sandbox.fsPath("Photos/Day 1"));
        const Outcome outcome = sandbox.run({"zip", "--json", "--after", "keep", "Photos"});
        QCOMPARE(outcome.status, 0);
        QStringList events;
        for (const QString &line : outcome.out.split('\n', Qt::SkipEmptyParts)) {
            const QJsonObject record = parsedStatusRecord(line.toUtf8());
            QVERIFY2(!record.isEmpty(), qPrintable(line));
            events << record["event"].toString();
        }
        QCOMPARE(events.first(), "scanned");
        QCOMPARE(events.last(), "finished");
        QVERIFY(events.mid(1, events.size() - 2).filter(QRegularExpression("^(?!running$)")).isEmpty());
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
        makeSlowSidecar(sandbox.fsPath("Photos/Day 1"));
        const QStringList before = tree(sandbox.fsPath("Photos"));
        QString output;
        int exitStatus = -1;
        if (terminal) {
            const QByteArray program = QFile::encodeName(sandbox.program);
            const QByteArrayList arguments{program, "zip", "--after", "delete", "Photos"};
            QByteArrayList environment;
            for (const QString &variable : sandbox.environment().toStringList())
                environment << variable.toLocal8Bit();
            std::vector<char *> argv, envp;
            for (const QByteArray &argument : arguments)
                argv.push_back(const_cast<char *>(argument.constData()));
            argv.push_back(nullptr);
            for (const QByteArray &variable : environment)
                envp.push_back(const_cast<char *>(variable.constData()));
            envp.push_back(nullptr);
            const QByteArray folder = QFile::encodeName(sandbox.path());
            int master = -1;
            const pid_t pid = ::forkpty(&master, nullptr, nullptr, nullptr);
            QVERIFY(pid >= 0);
            if (pid == 0) {
                if (::chdir(folder.constData()) == 0)
                    ::execve(argv[0], argv.data(), envp.data());
                ::_exit(127);
            }
            QByteArray read;
            bool signalled = false, again = false;
            for (;;) {
                pollfd ready{master, POLLIN, 0};
                if (::poll(&ready, 1, 60000) <= 0)
                    break;
                char buffer[4096];
                const ssize_t n = ::read(master, buffer, sizeof buffer);
                if (n <= 0)
                    break; // EIO once the program has closed the terminal
                read.append(buffer, n);
                if (!signalled && QRegularExpression("Zipping [1-9]").match(QString::fromUtf8(read)).hasMatch()) {
                    ::kill(pid, signal);
                    signalled = true;
                } else if (signalled && !again && read.contains("Cancelling…")) {
                    ::kill(pid, signal); // a second one cannot skip the cleanup
                    again = true;
                }
            }
            ::close(master);
            int wait = 0;
            QCOMPARE(::waitpid(pid, &wait, 0), pid);
            exitStatus = WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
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
