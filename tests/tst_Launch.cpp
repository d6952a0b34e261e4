/*
 * Runs the real tolvane binary in a sandbox and judges it from outside: by the files it leaves,
 * its log, its status records, its settings and its exit code. The -TL keys automate a launch, so
 * a plain test lays out sidecars, lets the program run to its end and then reads what it wrote.
 * Tests that must step in during a launch start the process themselves, poll the log, the settings
 * or /proc until a known state is reached, and only then send a signal or launch again. records,
 * events and eventsInOrder lead from the status file to a checked sequence.
 */
#include "Fixture.h"
#include "Sandbox.h"
#include "SessionBus.h"
#include "StatusRecord.h"
#include "TestMain.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QUrl>

#include <csignal>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>

namespace fs = std::filesystem;
using namespace Fixture;

namespace {

// Compared with whole log lines, so it must match the program's text exactly.
// aRunThatNeverEndedIsNoticedOnce expects it to appear, and so catches a change of wording that
// the tests expecting its absence would let pass.
const QString unfinishedNotice = "The last session ended in the middle of a run (crash, force quit or shutdown)";

// Every line of the status file as a record, each checked as every record
// must be.
QList<QJsonObject> records(const QString &path)
{
    const QByteArray text = readFile(path);
    // A record cut off in the middle lacks its line feed. The whole file is then rejected, and the
    // empty list fails the caller's next check.
    if (!text.isEmpty() && !text.endsWith('\n')) {
        qWarning() << "no final line feed";
        return {};
    }
    QList<QJsonObject> result;
    for (const QByteArray &line : text.split('\n')) {
        // Splitting after the final line feed leaves one empty piece at the end.
        if (line.isEmpty())
            continue;
        const QJsonObject record = parsedStatusRecord(line);
        // One bad record empties the whole result, so it can't hide among good ones.
        if (record.isEmpty())
            return {};
        result << record;
    }
    return result;
}

// A record without an event adds an empty string, which leaves a stray space in the joined names
// and so fails eventsInOrder.
QStringList events(const QList<QJsonObject> &records)
{
    QStringList result;
    for (const QJsonObject &record : records)
        result << record["event"].toString();
    return result;
}

// scanning*, scanned, then (with a run) running and one cancel at most, then finished.
bool eventsInOrder(const QStringList &events)
{
    // "scanning scanned running cancel running finished" matches, and the second group is then
    // "running cancel running ", with one cancel in it. An empty list doesn't match, so a passed
    // check also means there is a last record to look at.
    static const QRegularExpression order("^(scanning )*scanned ((running |cancel )*)finished$");
    const QRegularExpressionMatch match = order.match(events.join(' '));
    return match.hasMatch() && match.captured(2).count("cancel") <= 1;
}

// The child of `parent` that runs `command`, or 0.
pid_t childRunning(pid_t parent, const QByteArray &command)
{
    for (const QString &entry : QDir("/proc").entryList(QDir::Dirs)) {
        // A process may end between the listing and this read, and some entries have no such file;
        // close is then -1 and the entry is passed over.
        const QByteArray stat = readFile("/proc/" + entry + "/stat");
        // pid (command) state ppid …
        const qsizetype close = stat.lastIndexOf(')');
        // The command can hold spaces and parentheses itself, so fields are counted from the last
        // ")". In "4711 (zip) S 4700 …" that is at 9: the text from 11 on splits into the state
        // "S" and the parent 4700 as value 1, and the 3 characters from 6 on are the command.
        const QList<QByteArray> after = stat.mid(close + 2).split(' ');
        if (close > 0 && stat.mid(stat.indexOf('(') + 1, close - stat.indexOf('(') - 1) == command
            && after.value(1).toInt() == parent)
            return pid_t(entry.toInt());
    }
    return 0;
}

} // namespace

class LaunchTest : public QObject {
    Q_OBJECT

private slots:
    // When this fails, QtTest runs none of the tests, instead of letting each one fail for the
    // same reason.
    void initTestCase()
    {
        QVERIFY2(QFileInfo(qEnvironmentVariable("TOLVANE_APP")).isExecutable(),
                 "TOLVANE_APP must name the tolvane binary");
    }

    void zipRunWithAFailure()
    {
        Sandbox sandbox;
        makeSidecar(sandbox.fsPath("Photos/Day 1"));
        makeSidecar(sandbox.fsPath("Photos/Trip/Day 2"));
        const fs::path bad = makeSidecar(sandbox.fsPath("Photos/Trip/Day 3"));
        QVERIFY(::mkfifo((bad / "pipe").c_str(), 0600) == 0); // zip skips it, so the check fails
        const QString photos = sandbox.path("Photos");
        // The step delay keeps the first item active when the first running record is written a second in.
        QVERIFY(sandbox.run({"-TLOpen", photos, "-TLAutoStart", "YES", "-TLStatusLog", sandbox.statusFile(),
                             "-TLStepDelay", "1.2", "-TLQuitWhenDone", "YES"}));

        for (const char *day : {"Photos/Day 1", "Photos/Trip/Day 2"}) {
            QVERIFY2(!fs::exists(sandbox.fsPath(day) / "CaptureOne"), day); // deleted after the check
            QVERIFY2(zipIsSound(sandbox.fsPath(day) / "CaptureOne.zip"), day);
        }
        QVERIFY(fs::exists(bad / "Cache/f0.cot")); // a failed item keeps its folder

        const QList<QJsonObject> written = records(sandbox.statusFile());
        QVERIFY(!written.isEmpty());
        QVERIFY2(eventsInOrder(events(written)), qPrintable(events(written).join(' ')));
        // The status file writes "/" as "\/", so the path is escaped the same way before it is
        // looked for in the raw text. There is no closing quote, so an item anywhere beneath
        // Photos will do.
        QVERIFY(readFile(sandbox.statusFile()).contains("\"active\":\"" + photos.toUtf8().replace("/", "\\/")));
        const QJsonObject finished = written.last();
        QCOMPARE(finished["phase"].toString(), "finished");
        QCOMPARE(finished["mode"].toString(), "zip");
        QCOMPARE(finished["cancelled"].toBool(), false);
        QCOMPARE(finished["items"].toInteger(), 3);
        // 2 done and 1 failed make the 3 of runFinished: a failed item counts as finished.
        QCOMPARE(finished["done"].toInteger(), 2);
        QCOMPARE(finished["failed"].toInteger(), 1);
        QCOMPARE(finished["runCount"].toInteger(), 3);
        QCOMPARE(finished["runFinished"].toInteger(), 3);
        QCOMPARE(finished["progress"].toDouble(), 1.0);
        // Holds although one item failed, so progress doesn't stop short of the end because of a
        // failure.
        QCOMPARE(finished["bytesDone"].toInteger(), finished["bytesTotal"].toInteger());
        QVERIFY(finished["bytesTotal"].toInteger() > 0);
        // The whole list is compared, so a second failure or any other wording would show.
        QCOMPARE(finished["failures"].toArray(),
                 QJsonArray{QString::fromStdString(bad)
                            + ": 1 file isn't in the zip (e.g. pipe). The folder was left in place."});

        const QStringList lines = sandbox.logLines();
        QVERIFY2(QRegularExpression("^Tolvane \\S+ \\(\\d+\\) launched\\. .+, \\d+ cores, \\d+ GB$")
                     .match(lines.value(0))
                     .hasMatch(),
                 qPrintable(lines.value(0)));
        QCOMPARE(lines.value(1), "Scanning " + photos);
        // The three sidecars are made alike, so 10 files are 3 for each of them and the pipe,
        // which the scan counts although zip skips it.
        QVERIFY2(lines.value(2).startsWith("Found 3 CaptureOne folders (10 files, "), qPrintable(lines.value(2)));
        // No setting for the originals was given, so deleting them is what a launch does by
        // default.
        QVERIFY2(lines.value(3).startsWith("Zipping 3 folders, ")
                     && lines.value(3).contains(", then delete originals"),
                 qPrintable(lines.value(3)));
        QVERIFY2(lines.last().startsWith("Finished: 2 zipped, 1 failed, 0 left, in "), qPrintable(lines.last()));
        QVERIFY(!lines.contains(unfinishedNotice));
    }

    void unzipRunKeepingTheZips()
    {
        Sandbox sandbox;
        for (const char *session : {"Photos/Day 1", "Photos/Day 2"}) {
            makeSidecar(sandbox.fsPath(session));
            // zipSidecar returns an empty string when it succeeds.
            QCOMPARE(zipSidecar(sandbox.fsPath(session)), std::string());
            // Only the zip may remain, or the folder checked for after the run could be the one
            // made here.
            fs::remove_all(sandbox.fsPath(session) / "CaptureOne");
        }
        makeSidecar(sandbox.fsPath("Photos/Day 3")); // a folder, which unzip mode leaves alone
        // The switches are given as "1" and "true" here and as "YES" in other tests; each spelling
        // has to work.
        QVERIFY(sandbox.run({"-TLOpen", sandbox.path("Photos"), "-TLMode", "unzip", "-afterUnzip", "keep",
                             "-TLAutoStart", "1", "-TLStatusLog", sandbox.statusFile(), "-TLQuitWhenDone", "true"}));

        for (const char *session : {"Photos/Day 1", "Photos/Day 2"}) {
            QVERIFY2(fs::exists(sandbox.fsPath(session) / "CaptureOne/Cache/f2.cot"), session);
            // The size shows that the contents came back and not just the name.
            QCOMPARE(fs::file_size(sandbox.fsPath(session) / "CaptureOne/Cache/f2.cot"), std::uintmax_t(102));
            QVERIFY2(fs::exists(sandbox.fsPath(session) / "CaptureOne.zip"), session); // kept
        }
        QVERIFY(!fs::exists(sandbox.fsPath("Photos/Day 3/CaptureOne.zip")));

        const QList<QJsonObject> written = records(sandbox.statusFile());
        QVERIFY(!written.isEmpty());
        QVERIFY2(eventsInOrder(events(written)), qPrintable(events(written).join(' ')));
        // The mode must be right from the first record on, while the folder is still being
        // scanned.
        for (const QJsonObject &record : written)
            QCOMPARE(record["mode"].toString(), "unzip");
        const QJsonObject finished = written.last();
        // The folder in Day 3 isn't among the items at all, so it is neither done nor failed.
        QCOMPARE(finished["items"].toInteger(), 2);
        QCOMPARE(finished["done"].toInteger(), 2);
        QCOMPARE(finished["failed"].toInteger(), 0);
        QCOMPARE(finished["failures"].toArray(), QJsonArray());

        const QStringList lines = sandbox.logLines();
        // How many items run at once depends on the machine's cores and drive, so that part of the
        // line may be absent.
        QVERIFY2(lines.filter(QRegularExpression("^Unzipping 2 zips, .*, then keep zips(, \\d+ at once)?\\. ")).size() == 1,
                 qPrintable(lines.join('\n')));
        QVERIFY2(lines.last().startsWith("Finished: 2 unzipped, 0 failed, 0 left, in "), qPrintable(lines.last()));
        // The setting held for this launch only.
        QVERIFY(!readFile(sandbox.settingsFile()).contains("afterUnzip"));
    }

    void cancelAfterASetTime()
    {
        Sandbox sandbox;
        for (const char *session : {"Photos/A", "Photos/B", "Photos/C"})
            makeSidecar(sandbox.fsPath(session));
        // A step delay of 30 seconds against a cancel after 1.5 means the run can't end by itself
        // before the cancel arrives.
        QVERIFY(sandbox.run({"-TLOpen", sandbox.path("Photos"), "-TLAutoStart", "YES", "-TLStepDelay", "30",
                             "-TLCancelAfter", "1.5", "-TLStatusLog", sandbox.statusFile(), "-TLQuitWhenDone", "YES"}));

        const QList<QJsonObject> written = records(sandbox.statusFile());
        QVERIFY(!written.isEmpty());
        const QStringList names = events(written);
        QVERIFY2(eventsInOrder(names), qPrintable(names.join(' ')));
        QCOMPARE(names.count("cancel"), 1);
        const qsizetype cancel = names.indexOf("cancel");
        QCOMPARE(names.value(cancel + 1), "running"); // every round writes its "running" after the cancel
        // The cancel record itself already reports the run as cancelled, not only those after it.
        QCOMPARE(written[cancel]["cancelled"].toBool(), true);
        QCOMPARE(written[cancel]["activeStatus"].toString(),
                 "checking"); // within the step delay, which the cancel cuts short
        QCOMPARE(written.last()["cancelled"].toBool(), true);
        // An item that the cancel interrupts is neither done nor failed: all three are reported as
        // left in the log's last line.
        QCOMPARE(written.last()["done"].toInteger(), 0);
        QCOMPARE(written.last()["runFinished"].toInteger(), 0);
        QCOMPARE(written.last()["failures"].toArray(), QJsonArray());

        for (const char *session : {"Photos/A", "Photos/B", "Photos/C"})
            QVERIFY2(fs::exists(sandbox.fsPath(session) / "CaptureOne"), session);
        for (const char *untouched : {"Photos/B", "Photos/C"})
            QVERIFY2(!fs::exists(sandbox.fsPath(untouched) / "CaptureOne.zip"), untouched);
        const QStringList lines = sandbox.logLines();
        QCOMPARE(lines.count("Cancel requested"), 1);
        QVERIFY2(lines.last().startsWith("Cancelled: 0 zipped, 0 failed, 3 left, in "), qPrintable(lines.last()));
    }

    void statusFileAndLogFolderNeverStopTheRun_data()
    {
        QTest::addColumn<QString>("statusFile");
        QTest::addColumn<bool>("logFolderBlocked");
        QTest::newRow("existing status file") << "status.jsonl" << false;
        QTest::newRow("status file in a missing folder") << "missing/status.jsonl" << false;
        QTest::newRow("log folder cannot be made") << "status.jsonl" << true;
    }
    void statusFileAndLogFolderNeverStopTheRun()
    {
        QFETCH(QString, statusFile);
        QFETCH(bool, logFolderBlocked);
        Sandbox sandbox;
        makeSidecar(sandbox.fsPath("Photos/Day 1"));
        // One line is valid JSON and one isn't, so the check on the old text holds whatever the
        // program might make of earlier lines.
        const QByteArray old = "{\"event\":\"from an earlier launch\"}\nnot even JSON\n";
        {
            // The block closes the file, and so writes it out, before the program starts.
            QFile existing(sandbox.statusFile());
            QVERIFY(existing.open(QIODevice::WriteOnly));
            existing.write(old);
        }
        if (logFolderBlocked) {
            // A file where the folder would be: no user, root included, can log there.
            QFile blocker(sandbox.logFolder());
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        }
        // A relative path is taken from the working folder. The step delay keeps
        // the item active past the first running record, which names it.
        QVERIFY(sandbox.run({"-TLOpen", "Photos", "-TLAutoStart", "YES", "-TLStatusLog", statusFile, "-TLStepDelay",
                             "1.5", "-TLQuitWhenDone", "YES"}));

        QVERIFY(zipIsSound(sandbox.fsPath("Photos/Day 1/CaptureOne.zip")));
        QVERIFY(!fs::exists(sandbox.fsPath("Photos/Day 1/CaptureOne")));
        // The missing folder isn't created for the status file. The run has zipped its item all
        // the same, and with no records to read the test ends here.
        if (statusFile.startsWith("missing/")) {
            QVERIFY(!QFileInfo::exists(sandbox.path("missing")));
            QCOMPARE(readFile(sandbox.statusFile()), old); // untouched
            return;
        }
        const QByteArray text = readFile(sandbox.statusFile());
        QVERIFY(!text.contains("earlier launch") && !text.contains("not even JSON"));
        const QList<QJsonObject> written = records(sandbox.statusFile());
        QVERIFY(!written.isEmpty());
        QVERIFY2(eventsInOrder(events(written)), qPrintable(events(written).join(' ')));
        QCOMPARE(written.last()["done"].toInteger(), 1);
        // Once the run is over no item is active, and the key is left out instead of being empty.
        QCOMPARE(written.last()["active"], QJsonValue::Undefined);
        // Paths are full paths, whatever the setting said.
        QVERIFY(text.contains(sandbox.path("Photos").toUtf8().replace("/", "\\/")));
        // The file in the folder's place must survive; there is no log to read in that case.
        if (logFolderBlocked)
            QVERIFY(QFileInfo(sandbox.logFolder()).isFile());
        else
            QVERIFY2(sandbox.logLines().last().startsWith("Finished: 1 zipped, "),
                     qPrintable(sandbox.logLines().last()));
    }

    // Killed while zip writes its progress, Tolvane leaves no scratch file of
    // zip's beside the folder: zip gets its SIGTERM and cleans up, whatever
    // the closed pipe did first.
    void killedWhileZipping()
    {
        // zip comes to this process when Tolvane dies, so it can wait for zip's end.
        QCOMPARE(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
        // The setting belongs to the whole test process, so it is taken back however this test
        // returns; otherwise later tests would inherit orphans too.
        const auto noSubreaper = qScopeGuard([] { ::prctl(PR_SET_CHILD_SUBREAPER, 0); });
        Sandbox sandbox;
        const fs::path session = sandbox.fsPath("Photos/Day 1");
        // 5000 files keep zip busy long enough to be caught at work.
        Fixture::makeSidecar(session, 5000);
        QProcess app;
        sandbox.start(app, {"-TLOpen", sandbox.path("Photos"), "-TLAutoStart", "YES", "-TLQuitWhenDone", "YES"});
        QVERIFY(app.waitForStarted());

        pid_t zip = 0;
        // Both conditions matter: until zip has its scratch file, a kill would leave nothing
        // behind to clean up. The macro evaluates the expression again and again, so zip keeps the
        // process id from the last try.
        QTRY_VERIFY_WITH_TIMEOUT((zip = childRunning(pid_t(app.processId()), "zip")) != 0
                                     && !Fixture::zipScratchFiles(session).empty(),
                                 60000);
        // SIGKILL can't be handled, so the cleaning up can't come from Tolvane itself.
        QCOMPARE(::kill(pid_t(app.processId()), SIGKILL), 0);
        QVERIFY(app.waitForFinished(30000));
        int status = 0;
        // waitpid gives 0 while zip still runs. Waiting for its end comes before the look at the
        // folder, since zip may still be removing its file until then.
        QVERIFY(QTest::qWaitFor([&] { return ::waitpid(zip, &status, WNOHANG) == zip; }, 10000));

        QCOMPARE(Fixture::zipScratchFiles(session), std::vector<std::string>());
        QVERIFY(fs::exists(session / "CaptureOne/Cache/f0.cot"));
    }

    // Answered before any window or display: help and the version on
    // standard output, a value a key can't take refused on standard error.
    void ownCommandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out"); // a pattern
        QTest::addColumn<QString>("err"); // as it stands
        // "@" stands for the sandbox's path, which isn't known until the test makes its sandbox.
        const QStringList run{"-TLOpen", "@/Photos", "-TLAutoStart", "YES", "-TLQuitWhenDone", "YES"};
        QTest::newRow("--help") << QStringList{"--help"} << 0 << "^Usage: tolvane .*-TLOpen PATH .*--version"
                                << "";
        QTest::newRow("-h with a folder") << QStringList{"@/Photos", "-h"} << 0 << "^Usage: tolvane "
                                          << "";
        QTest::newRow("--version") << QStringList{"--version"} << 0 << "^tolvane \\S+( \\(\\d+\\))?\\n$"
                                   << "";
        // The bad value is added to a complete automated run, so if it were accepted the sidecar
        // would be zipped and the log written, which the test's last checks would notice. For
        // -jobs 0 the expected text is: tolvane: -jobs takes 1-64|auto, not “0”.
        const auto refused = [&](const QString &key, const QString &value, const QString &takes) {
            QTest::addRow("-%s %s", qPrintable(key), qPrintable(value))
                << run + QStringList{"-" + key, value} << 2 << "^$"
                << QString("tolvane: -%1 takes %2, not “%3”.\n").arg(key, takes, value);
        };
        refused("afterZip", "bogus", "delete|trash|keep");
        // The right word with a capital letter is refused: letter case counts, as it does for
        // -TLMode.
        refused("afterUnzip", "Trash", "delete|trash|keep");
        refused("storeIncompressible", "maybe", "YES|NO");
        refused("dropXattrs", "2", "YES|NO");
        refused("jobs", "0", "1-64|auto");
        refused("TLAutoStart", "yes please", "YES|NO");
        refused("TLQuitWhenDone", "", "YES|NO");
        refused("TLActivate", "on", "YES|NO");
        refused("TLCancelAfter", "soon", "SECONDS");
        // The value is taken as one although it starts with a dash like a key, and is then
        // refused.
        refused("TLStepDelay", "-1", "SECONDS");
        refused("TLMode", "Unzip", "zip|unzip");
        refused("TLStatusLog", "", "PATH");
        QTest::newRow("a key without a value") << run + QStringList{"-TLStatusLog"} << 2 << "^$"
                                               << "tolvane: -TLStatusLog needs a value.\n";
    }
    void ownCommandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);
        Sandbox sandbox;
        makeSidecar(sandbox.fsPath("Photos/Day 1"));
        arguments.replaceInStrings("@", sandbox.path());
        // No display to open: a window would end the launch otherwise.
        sandbox.overrides.insert("QT_QPA_PLATFORM", "xcb");
        sandbox.overrides.insert("DISPLAY", "");
        sandbox.overrides.insert("WAYLAND_DISPLAY", "");
        QProcess app;
        sandbox.start(app, arguments);
        QVERIFY(app.waitForFinished(30000));

        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        QCOMPARE(app.exitCode(), status);
        const QString printed = QString::fromUtf8(app.readAllStandardOutput());
        // The help runs over several lines, so the dot must match line feeds for the pattern to
        // reach from its first word to --version.
        QVERIFY2(QRegularExpression(out, QRegularExpression::DotMatchesEverythingOption).match(printed).hasMatch(),
                 qPrintable(printed));
        QCOMPARE(QString::fromUtf8(app.readAllStandardError()), err);
        QVERIFY(sandbox.logLines().isEmpty()); // nothing ran
        QVERIFY(fs::exists(sandbox.fsPath("Photos/Day 1/CaptureOne")));
    }

    // A folder that isn't there fails the launch, and says why.
    void openingAFolderThatIsNotThere()
    {
        Sandbox sandbox;
        const QString missing = sandbox.path("No Such Folder");
        QProcess app;
        app.setProcessChannelMode(QProcess::ForwardedChannels);
        // This launch is meant to fail, so the process is started directly and its exit code read,
        // not judged by sandbox.run.
        sandbox.start(app, {"-TLOpen", missing, "-TLAutoStart", "YES", "-TLStatusLog", sandbox.statusFile(),
                            "-TLQuitWhenDone", "YES"});
        QVERIFY(app.waitForFinished(30000));
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        QCOMPARE(app.exitCode(), 1);

        const QList<QJsonObject> written = records(sandbox.statusFile());
        // Even a folder that can't be opened gives the full sequence up to "finished", so whoever
        // follows the file learns of the end.
        QVERIFY2(eventsInOrder(events(written)), qPrintable(events(written).join(' ')));
        QCOMPARE(written.last()["event"].toString(), "finished");
        QCOMPARE(written.last()["rootError"].toString(), missing + ": No such file or directory");
        // Automatic start was asked for, yet no run begins without a folder.
        QCOMPARE(written.last()["runCount"].toInteger(), 0);
        QVERIFY(sandbox.logLines().contains("Couldn't read " + missing + ": No such file or directory"));
    }

    void withoutOpenNothingIsAutomated()
    {
        Sandbox sandbox;
        makeSidecar(sandbox.fsPath("Photos/Day 1"));
        const QByteArray old = "left alone\n";
        {
            QFile existing(sandbox.statusFile());
            QVERIFY(existing.open(QIODevice::WriteOnly));
            existing.write(old);
        }
        QProcess app;
        app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The keys are those of an automated launch but for -TLOpen, without which none of them
        // may take effect.
        sandbox.start(app, {"-TLAutoStart", "YES", "-TLStatusLog", sandbox.statusFile(), "-TLQuitWhenDone", "YES"});
        QVERIFY(app.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(sandbox.logLines().size() == 1, 30000);
        // False after the full 3 seconds means the program is still running, so -TLQuitWhenDone
        // did not end it.
        QVERIFY(!app.waitForFinished(3000)); // the window waits for its user
        app.terminate();
        QVERIFY(app.waitForFinished(30000));

        QVERIFY2(sandbox.logLines().value(0).contains(" launched. "), qPrintable(sandbox.logLines().value(0)));
        QCOMPARE(sandbox.logLines().size(), 1);
        // The status file isn't even emptied, as it would be at the start of an automated launch.
        QCOMPARE(readFile(sandbox.statusFile()), old);
        QVERIFY(fs::exists(sandbox.fsPath("Photos/Day 1/CaptureOne")));
    }

    void aFolderOnTheCommandLineIsOpened_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("scanned"); // relative to the sandbox
        // Of two folders only the first is opened.
        QTest::newRow("path") << QStringList{"@/Day 1", "@/Day 2"} << "Day 1";
        QTest::newRow("relative path") << QStringList{"Day 2"} << "Day 2";
        // %20 must be decoded. The URL names the sidecar itself and not its session, and the scan
        // still finds 1 folder.
        QTest::newRow("file URL") << QStringList{"file://@/Day%201/CaptureOne"} << "Day 1/CaptureOne";
        // "keep" belongs to -afterZip and must not be taken for the folder to open.
        QTest::newRow("after a setting") << QStringList{"-afterZip", "keep", "Day 2"} << "Day 2";
    }
    void aFolderOnTheCommandLineIsOpened()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, scanned);
        Sandbox sandbox;
        makeSidecar(sandbox.fsPath("Day 1"));
        makeSidecar(sandbox.fsPath("Day 2"));
        arguments.replaceInStrings("@", sandbox.path());
        QProcess app;
        app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        sandbox.start(app, arguments);
        QVERIFY(app.waitForStarted());
        // The three lines are the launch, the scan and what it found. The further second's wait
        // below gives a run the time to show itself if one were to start.
        QTRY_VERIFY_WITH_TIMEOUT(sandbox.logLines().size() >= 3, 30000);
        QVERIFY(!app.waitForFinished(1000));
        app.terminate();
        QVERIFY(app.waitForFinished(30000));

        const QStringList lines = sandbox.logLines();
        QCOMPARE(lines.value(1), "Scanning " + sandbox.path(scanned));
        QVERIFY2(lines.value(2).startsWith("Found 1 CaptureOne folders "), qPrintable(lines.value(2)));
        QCOMPARE(lines.size(), 3); // no run starts without automation
        QVERIFY(!QFileInfo::exists(sandbox.statusFile()));
    }

    void aSecondLaunchHandsOverItsFiles()
    {
        // A bus of the test's own keeps a Tolvane that is open on the user's desktop from
        // answering instead.
        SessionBus bus;
        if (bus.address().isEmpty())
            QSKIP("no dbus-daemon to run a session bus");
        Sandbox sandbox;
        sandbox.overrides.insert("DBUS_SESSION_BUS_ADDRESS", bus.address());
        makeSidecar(sandbox.fsPath("Day 1"));
        makeSidecar(sandbox.fsPath("Day 2"));
        QProcess first;
        first.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        sandbox.start(first, {});
        QVERIFY(first.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(sandbox.logLines().size() == 1, 30000); // launched, and owns the name

        // Without -TLQuitWhenDone a launch that opened its own window would stay, so its ending by
        // itself shows that it handed the folders over.
        QVERIFY(sandbox.run({"Day 1", "Day 2"})); // relative to the second launch's folder
        // The log is polled because the first process does the scan after the second may already
        // have ended.
        QTRY_VERIFY_WITH_TIMEOUT(sandbox.logLines().filter(QRegularExpression("^Found ")).size() == 1, 30000);

        // As a file manager opens a folder with a DBusActivatable application.
        QDBusConnection connection = QDBusConnection::connectToBus(bus.address(), "file manager");
        // The object path is the application's name with slashes for dots, as the desktop entry
        // specification lays down.
        QDBusMessage open = QDBusMessage::createMethodCall("app.tolvane.Tolvane", "/app/tolvane/Tolvane",
                                                           "org.freedesktop.Application", "Open");
        // Open takes a list of URIs and a map of platform data. Both must be given, even with the
        // map empty, for the signature to match.
        open << QStringList{QUrl::fromLocalFile(sandbox.path("Day 2")).toString()} << QVariantMap();
        // The call waits for its answer; an unknown name, path or method would come back as an
        // error message.
        QCOMPARE(connection.call(open).type(), QDBusMessage::ReplyMessage);
        QTRY_VERIFY_WITH_TIMEOUT(sandbox.logLines().filter(QRegularExpression("^Found ")).size() == 2, 30000);
        QDBusConnection::disconnectFromBus("file manager");

        first.terminate();
        QVERIFY(first.waitForFinished(30000));
        QCOMPARE(first.exitStatus(), QProcess::NormalExit);
        QCOMPARE(first.exitCode(), 0);
        const QStringList lines = sandbox.logLines();
        QCOMPARE(lines.filter(" launched. ").size(), 1); // the second launch only handed over
        // Two folders were handed over but only Day 1 was scanned; Day 2 comes from the call over
        // the bus.
        QCOMPARE(lines.filter(QRegularExpression("^Scanning ")),
                 QStringList({"Scanning " + sandbox.path("Day 1"), "Scanning " + sandbox.path("Day 2")}));
    }

    void aSecondLaunchLeavesARunAlone()
    {
        Sandbox sandbox;
        for (const char *session : {"Photos/A", "Photos/B", "Photos/C"})
            makeSidecar(sandbox.fsPath(session));
        makeSidecar(sandbox.fsPath("Other/D"));
        QProcess running;
        running.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // one after another: the run lasts while the second launch comes and goes
        sandbox.start(running, {"-TLOpen", sandbox.path("Photos"), "-TLAutoStart", "YES", "-TLStepDelay", "1",
                                "-jobs", "1", "-TLQuitWhenDone", "YES"});
        QVERIFY(running.waitForStarted());
        // The flag in the settings file marks a run as begun. Launching again before it is there
        // would test nothing.
        QTRY_VERIFY_WITH_TIMEOUT(readFile(sandbox.settingsFile()).contains("runInProgress=true"), 30000);

        // Shares the settings and the log with the running process. It finds the flag set, and
        // must neither take the run for one that broke off nor clear the flag when it quits.
        QVERIFY(sandbox.run({"-TLOpen", sandbox.path("Other"), "-afterZip", "keep", "-TLQuitWhenDone", "YES"}));
        QVERIFY(readFile(sandbox.settingsFile()).contains("runInProgress=true"));
        QCOMPARE(running.state(), QProcess::Running);

        QVERIFY(running.waitForFinished(60000));
        QCOMPARE(running.exitCode(), 0);
        QVERIFY(readFile(sandbox.settingsFile()).contains("runInProgress=false"));
        const QStringList lines = sandbox.logLines();
        QCOMPARE(lines.count(unfinishedNotice), 0);
        // Searched for in the whole log and not on its last line, since two processes wrote to it.
        QCOMPARE(lines.filter(QRegularExpression("^Finished: 3 zipped, 0 failed, 0 left, ")).size(), 1);
    }

    void terminatedDuringARun()
    {
        Sandbox sandbox;
        const fs::path session = sandbox.fsPath("Photos/Day 1");
        Fixture::makeSidecar(session, 5000);
        makeSidecar(sandbox.fsPath("Photos/Day 2"));
        QProcess app;
        app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // one at a time, so that Day 2 waits
        sandbox.start(app, {"-TLOpen", sandbox.path("Photos"), "-TLAutoStart", "YES", "-jobs", "1"});
        QVERIFY(app.waitForStarted());
        // The signal must arrive while zip is writing, so that there is a scratch file to clean
        // up.
        QTRY_VERIFY_WITH_TIMEOUT(
            childRunning(pid_t(app.processId()), "zip") != 0 && !Fixture::zipScratchFiles(session).empty(), 60000);
        QCOMPARE(::kill(pid_t(app.processId()), SIGTERM), 0);
        QVERIFY(app.waitForFinished(30000));
        // Had the signal itself ended the process this would be CrashExit, so the program must
        // handle SIGTERM and quit in order.
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        QCOMPARE(app.exitCode(), 0);

        QCOMPARE(Fixture::zipScratchFiles(session), std::vector<std::string>());
        QVERIFY(fs::exists(session / "CaptureOne/Cache/f0.cot"));
        // Neither a finished zip nor a partial one may appear under the final name, and the folder
        // stays whole.
        QVERIFY(!fs::exists(session / "CaptureOne.zip"));
        QVERIFY(fs::exists(sandbox.fsPath("Photos/Day 2/CaptureOne")));
        const QStringList lines = sandbox.logLines();
        const qsizetype quit = lines.indexOf("Quit during a run");
        // indexOf gives -1 when the line is missing, and the launch line holds place 0, so the
        // line must come later. The quit then cancels the run the same way a person's cancel does.
        QVERIFY2(quit > 0 && lines.value(quit + 1) == "Cancel requested", qPrintable(lines.join('\n')));
        QVERIFY2(lines.last().startsWith("Cancelled: 0 zipped, 0 failed, 2 left, in "), qPrintable(lines.last()));
        // An orderly quit clears the flag, so the next launch has no broken run to report.
        QVERIFY(readFile(sandbox.settingsFile()).contains("runInProgress=false"));
    }

    void aRunThatNeverEndedIsNoticedOnce()
    {
        Sandbox sandbox;
        QDir().mkpath(sandbox.path("Photos"));
        // The program hasn't run in this sandbox yet, so the folder of its settings has to be made
        // first.
        QDir().mkpath(QFileInfo(sandbox.settingsFile()).path());
        {
            QFile settings(sandbox.settingsFile());
            QVERIFY(settings.open(QIODevice::WriteOnly));
            // Stands for what a killed session leaves: the flag still set, next to a setting that
            // must survive its clearing.
            settings.write("[General]\nafterZip=keep\nrunInProgress=true\n");
        }
        const QStringList arguments{"-TLOpen", sandbox.path("Photos"), "-TLQuitWhenDone", "YES"};
        QVERIFY(sandbox.run(arguments));
        QStringList lines = sandbox.logLines();
        QVERIFY2(lines.value(0).contains(" launched. "), qPrintable(lines.value(0)));
        QCOMPARE(lines.value(1), unfinishedNotice);
        QVERIFY(readFile(sandbox.settingsFile()).contains("runInProgress=false"));
        QVERIFY(readFile(sandbox.settingsFile()).contains("afterZip=keep"));

        QVERIFY(sandbox.run(arguments));
        lines = sandbox.logLines();
        // Both launches write to the same log, so one notice beside two launch lines means the
        // second launch found the flag cleared.
        QCOMPARE(lines.count(unfinishedNotice), 1);
        QCOMPARE(lines.filter(" launched. ").size(), 2);
    }

    void aBinaryOutsideItsBuildTreeLogsIntoTheStateFolder_data()
    {
        QTest::addColumn<QString>("stateHome"); // XDG_STATE_HOME, relative to the sandbox when absolute
        QTest::addColumn<QString>("logFolder");
        // An empty value counts as unset, which gives the default beneath the home folder.
        QTest::newRow("default") << ""
                                 << "home/.local/state/Tolvane";
        QTest::newRow("set") << "/state"
                             << "state/Tolvane";
        // XDG base directories must be absolute; a relative value is ignored.
        QTest::newRow("relative") << "state"
                                  << "home/.local/state/Tolvane";
    }
    void aBinaryOutsideItsBuildTreeLogsIntoTheStateFolder()
    {
        QFETCH(QString, stateHome);
        QFETCH(QString, logFolder);
        Sandbox sandbox;
        QVERIFY(QDir().mkpath(sandbox.path("bin")));
        // QFile::copy keeps the permissions, so the copy can be run.
        QVERIFY(QFile::copy(sandbox.program, sandbox.path("bin/tolvane")));
        sandbox.program = sandbox.path("bin/tolvane");
        // "/state" becomes a folder in the sandbox; "state" is passed on as it is, because being
        // relative is the point of that row.
        sandbox.overrides.insert("XDG_STATE_HOME", stateHome.startsWith('/') ? sandbox.path() + stateHome : stateHome);
        makeSidecar(sandbox.fsPath("Photos/Day 1"));
        QVERIFY(sandbox.run({"-TLOpen", sandbox.path("Photos"), "-TLQuitWhenDone", "YES"}));
        const QString log = readFile(sandbox.path(logFolder + "/Tolvane.log"));
        QVERIFY2(log.contains("Found 1 CaptureOne folders"), qPrintable(log));
        // Nothing may go to the log that the other tests read, which belongs to the binary in its
        // build tree.
        QVERIFY(!QFile::exists(sandbox.logFile()));
    }
};

TOLVANE_TEST_MAIN(LaunchTest)
#include "tst_Launch.moc"
