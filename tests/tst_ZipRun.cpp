/*
 * Runs real programs through ZipRun, many of them small /bin/sh scripts built by shell(), and
 * compares the returned status, messages and progress counts with what the program is known to do.
 * Slots ending in _data fill a table, and the slot of the same name runs once per row. Cancel
 * tests let a script touch a marker file, so that a second thread knows the tool is running before
 * it asks for the stop. The temporary folder is shared by all tests of the class, so files and
 * folders in it carry names of their own.
 */
#include "Fixture.h"
#include "TestMain.h"
#include "core/SystemError.h"
#include "engine/ChildProcess.h"
#include "engine/ProgressLines.h"
#include "engine/ZipRun.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <mutex>
#include <optional>
#include <set>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

namespace {

// Every progress call, with the thread it came on.
struct ProgressLog {
    // Guards both vectors while reports come in on another thread. The tests read them without the
    // lock, which holds only because they do so after run() has returned.
    std::mutex lock;
    // Grows in step with threads: index i in both belongs to the same call.
    std::vector<std::int64_t> values;
    std::vector<std::thread::id> threads;

    // The returned function keeps a pointer to this log, so the log must outlive the run. The
    // tests declare it before the ZipRun for that reason.
    Progress callback()
    {
        return [this](std::int64_t count) {
            std::lock_guard guard(lock);
            values.push_back(count);
            threads.push_back(std::this_thread::get_id());
        };
    }
};

// Decodes as UTF-8, which turns an invalid byte into U+FFFD. The lists then print readably when
// QCOMPARE finds a difference.
QStringList toQt(const std::vector<std::string> &lines)
{
    QStringList result;
    for (const std::string &line : lines)
        result << QString::fromStdString(line);
    return result;
}

// Linux keeps one folder per living thread in /proc/self/task, so comparing this count before and
// after a run shows a thread left behind.
int threadCount() { return int(QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot).size()); }

// Polls every 10 ms and gives up with false after 10 seconds. It sees that the file exists, not
// that its content is complete, so a script whose output is read must rename a finished file into
// place.
bool waitForFile(const QString &path)
{
    for (auto deadline = SteadyClock::now() + 10s; SteadyClock::now() < deadline; std::this_thread::sleep_for(10ms)) {
        if (QFile::exists(path))
            return true;
    }
    return false;
}

// Sets an environment variable (or unsets it for a null value) until the end of the scope.
auto overrideEnvironment(const char *name, const char *value)
{
    // The pointer from getenv may go stale once setenv changes the variable, so the value is
    // copied before anything is set. No value and an empty value stay distinct through the
    // optional.
    const char *old = std::getenv(name);
    std::optional<std::string> previous = old ? std::optional<std::string>(old) : std::nullopt;
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
    // The caller must keep the guard in a variable; a discarded one would restore the old value at
    // once. It holds the name as a bare pointer, which suits the string literals passed here.
    return qScopeGuard([name, previous] { previous ? ::setenv(name, previous->c_str(), 1) : ::unsetenv(name); });
}

} // namespace

// One object, and so one temporary folder, serves the whole run. A marker left by an earlier test
// would satisfy waitForFile() at once, which is why marker names must not be reused.
class ZipRunTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    std::filesystem::path here() const { return dir.path().toStdString(); }

    // Runs script, cancelling once it has touched the marker file it is
    // given as $1; returns the result and how long run() took after the cancel.
    std::pair<ZipRun::Result, SteadyClock::duration> cancelOnceStarted(const QString &marker, QByteArray script)
    {
        const QString started = dir.filePath(marker);
        std::stop_source cancel;
        // Written by the canceller thread and read here only after the join, so it needs no lock.
        // If the marker does not appear in time it keeps its default and no stop is requested.
        SteadyClock::time_point cancelled;
        std::jthread canceller([&] {
            if (!waitForFile(started))
                return;
            // Taken before the request, so the measured time includes whatever request_stop()
            // itself does.
            cancelled = SteadyClock::now();
            cancel.request_stop();
        });
        // The path is pasted into the script text in single quotes, as sh -c gets no further
        // arguments and would expand $1 to nothing.
        const ZipRun::Result result = shell(script.replace("$1", "'" + started.toUtf8() + "'")).run(cancel.get_token());
        // Read before the join, so that the time the canceller thread takes to end is not counted
        // as time spent in run().
        const auto returned = SteadyClock::now();
        canceller.join();
        return {result, returned - cancelled};
    }

    // Without prefixes or a callback the run must still work: callers that care only for status
    // and messages leave both out.
    ZipRun shell(const QByteArray &script, std::vector<std::string> counting = {}, Progress progress = {})
    {
        return ZipRun("/bin/sh", here(), {"-c", script.toStdString()}, std::move(counting), std::move(progress));
    }

private slots:
    // Each row gives a script and what run() must make of its output. Backslashes are doubled so
    // that the shell's printf, not the C++ compiler, turns \n and the octal codes into bytes.
    void output_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<bool>("unzipping"); // which prefixes count
        QTest::addColumn<int>("status");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QStringList>("messages");

        QTest::newRow("silent") << QByteArray("true") << false << 0 << 0LL << QStringList();
        QTest::newRow("last line without line feed")
            << QByteArray("printf 'one\\ntwo'") << false << 0 << 0LL << QStringList{"one", "two"};
        QStringList last20;
        for (int i = 6; i <= 25; ++i)
            last20 << QString("line %1").arg(i);
        QTest::newRow("last 20 of 25 lines")
            << QByteArray("i=1; while [ $i -le 25 ]; do echo \"line $i\"; i=$((i+1)); done") << false << 0 << 0LL
            << last20;
        // Lines made up of spaces and tabs become empty once trimmed, so they go the same way as
        // the truly empty one.
        QTest::newRow("blank lines dropped")
            << QByteArray("printf 'a\\n\\n   \\n\\t \\nb\\n'") << false << 0 << 0LL << QStringList{"a", "b"};
        QTest::newRow("ends trimmed") << QByteArray("printf '  \\tx y \\t\\n'") << false << 0 << 0LL
                                      << QStringList{"x y"};
        // The leading space goes but the carriage return stays, so trimming here covers less than
        // a usual whitespace trim.
        QTest::newRow("carriage return kept")
            << QByteArray("printf ' x\\r\\n'") << false << 0 << 0LL << QStringList{"x\r"};
        // The adding and updating lines are counted, which gives 2, and do not appear among the
        // messages. The inflating line belongs to unzip's prefixes, so with zip's it is an
        // ordinary message. In printf, %% prints one percent sign.
        QTest::newRow("zip prefixes") << QByteArray(
            "printf '  adding: a (stored 0%%)\\nupdating: b\\nzip warning: c\\n  inflating: d\\n'")
                                      << false << 0 << 2LL << QStringList{"zip warning: c", "inflating: d"};
        // The creating, inflating, extracting and linking lines give 4. This time adding is the
        // foreign prefix and stays a message.
        QTest::newRow("unzip prefixes") << QByteArray(
            "printf 'Archive:  x.zip\\n   creating: a/\\n  inflating: a/b\\n extracting: a/c\\n"
            "    linking: a/d  -> b\\n  adding: e\\n'")
                                        << true << 0 << 4LL << QStringList{"Archive:  x.zip", "adding: e"};
        QTest::newRow("prefix only at the start")
            << QByteArray("echo 'warning: adding: x'") << false << 0 << 0LL << QStringList{"warning: adding: x"};
        // U+2003 EM SPACE before, U+00A0 NO-BREAK SPACE after
        QTest::newRow("Unicode spaces trimmed")
            << QByteArray("printf '\\342\\200\\203inflating: a\\n\\342\\200\\203b\\302\\240\\n'") << true << 0 << 1LL
            << QStringList{"b"};
        // The comparison is made after toQt() has decoded the text, so a raw byte and one already
        // replaced by U+FFFD look the same here.
        QTest::newRow("invalid UTF-8") << QByteArray("printf 'bad \\377 byte\\n'") << false << 0 << 0LL
                                       << QStringList{QString::fromUtf8("bad \xEF\xBF\xBD byte")};
        // The pause makes the two halves arrive in separate reads. Matching prefixes on each read
        // alone would miss the line; joined, it counts as 1, and the unfinished last line is still
        // delivered.
        QTest::newRow("line split across writes") << QByteArray("printf '  inflat'; sleep 0.2; printf 'ing: a\\nlast'")
                                                  << true << 0 << 1LL << QStringList{"last"};
        // 200,000 bytes are more than the 64 KiB a Linux pipe holds by default, so the line has to
        // be put together from several reads and still come back whole.
        QTest::newRow("line longer than a chunk")
            << QByteArray("head -c 200000 /dev/zero | tr '\\0' x; echo; echo next") << false << 0 << 0LL
            << QStringList{QString(200000, u'x'), "next"};
        // The order can be relied on only if both streams go into the same pipe; two pipes would
        // lose which line came first.
        QTest::newRow("stdout and stderr in order") << QByteArray("echo a; echo b >&2; echo c; echo d >&2") << false
                                                    << 0 << 0LL << QStringList{"a", "b", "c", "d"};
        QTest::newRow("exit status") << QByteArray("echo failing; exit 7") << false << 7 << 0LL
                                     << QStringList{"failing"};
        // A death by signal shows as the bare signal number, here 9 for SIGKILL, with nothing in
        // the status to set it apart from an exit code 9.
        QTest::newRow("killed by a signal")
            << QByteArray("echo dying; kill -KILL $$") << false << SIGKILL << 0LL << QStringList{"dying"};
        // A background child keeps the pipe open and writes after the tool has exited.
        QTest::newRow("exit before output ends")
            << QByteArray("echo '  adding: a'; (sleep 0.3; echo '  adding: b'; echo late) & echo early") << false << 0
            << 2LL << QStringList{"early", "late"};
        // Closing both streams ends the output 0.3 seconds before the shell exits, so the end of
        // the output must not be taken for the end of the tool.
        QTest::newRow("output ends before exit")
            << QByteArray("echo '  adding: a'; echo early; echo '  adding: b'; echo late; exec >&- 2>&-; sleep 0.3")
            << false << 0 << 2LL << QStringList{"early", "late"};
    }
    // Runs the row's script with the zip or the unzip prefixes. The empty stop token passed to
    // run() can never be triggered, so the run ends by itself.
    void output()
    {
        QFETCH(QByteArray, script);
        QFETCH(bool, unzipping);
        QFETCH(int, status);
        QFETCH(qint64, count);
        QFETCH(QStringList, messages);

        ProgressLog progress;
        const ZipRun::Result result =
            shell(script, unzipping ? ProgressLines::unzip : ProgressLines::zip, progress.callback()).run({});
        QCOMPARE(result.status, status);
        QCOMPARE(toQt(result.messages), messages);
        // Needed before back(), which is undefined on an empty vector. It also demands at least
        // one report from scripts that print no countable line.
        QVERIFY(!progress.values.empty());
        QCOMPARE(progress.values.back(), count);
    }

    void silentToolReportsProgressOnce()
    {
        ProgressLog progress;
        const ZipRun::Result result = ZipRun("/bin/true", here(), {}, ProgressLines::zip, progress.callback()).run({});
        QCOMPARE(result.status, 0);
        QVERIFY(result.messages.empty());
        // Exactly one report, holding 0: the final one is sent even though nothing was counted,
        // and no extra one comes at the start.
        QCOMPARE(progress.values, std::vector<std::int64_t>{0});
    }

    void progressThroughManyLines()
    {
        ProgressLog progress;
        const ZipRun::Result result = shell("awk 'BEGIN { for (i = 0; i < 10000; i++) print \"  adding: f\" i }'",
                                            ProgressLines::zip, progress.callback())
                                          .run({});
        QCOMPARE(result.status, 0);
        QVERIFY(result.messages.empty());
        QCOMPARE(progress.values.back(), 10000);
        // Equal neighbours are allowed; a count that goes down would mean lost or reordered
        // reports.
        QVERIFY(std::is_sorted(progress.values.begin(), progress.values.end()));
        // Reports come on a thread other than the one calling run(), so a callback has to do its
        // own locking or hand the value on.
        for (std::thread::id thread : progress.threads)
            QVERIFY(thread != std::this_thread::get_id());
    }

    // Reports while output flows come no closer than 100 ms; the final one comes whatever the time.
    void progressThrottled()
    {
        ProgressLog progress;
        const auto start = SteadyClock::now();
        const ZipRun::Result result =
            shell("i=0; while [ $i -lt 60 ]; do echo \"  adding: $i\"; sleep 0.01; i=$((i+1)); done",
                  ProgressLines::zip, progress.callback())
                .run({});
        // Spans the whole of run(), so it is at least as long as the time in which output flowed.
        // With 650 ms the division by 100 ms gives 6, which allows 7 reports: 6 spaced ones and
        // the exempt final one.
        const auto elapsed = SteadyClock::now() - start;
        QCOMPARE(result.status, 0);
        QCOMPARE(progress.values.back(), 60);
        // Sixty pauses of 10 ms take at least 0.6 seconds, so one report must come during the run
        // besides the final one.
        QVERIFY(progress.values.size() >= 2);
        // Counted rather than timed one by one: a loaded machine may delay a
        // callback after its report was due, which brings it closer to the next.
        QVERIFY2(progress.values.size() - 1 <= std::size_t(elapsed / 100ms),
                 qPrintable(QString::number(progress.values.size())));
    }

    void realZipAndUnzip()
    {
        QVERIFY(QDir(dir.path()).mkpath("real/folder/sub"));
        for (const char *name : {"real/folder/a", "real/folder/sub/b"}) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("content\n");
        }
        // The link holds the relative text "a", which resolves beside the link itself to
        // real/folder/a. With -y zip stores it as a link instead of copying the file.
        QVERIFY(QFile::link("a", dir.filePath("real/folder/link")));
        const std::filesystem::path real = here() / "real";

        ProgressLog zipping;
        const ZipRun::Result zipped =
            ZipRun("/usr/bin/zip", real, {"-r", "-y", "out.zip", "folder"}, ProgressLines::zip, zipping.callback())
                .run({});
        QCOMPARE(zipped.status, 0);
        QVERIFY(zipped.messages.empty());
        QCOMPARE(zipping.values.back(), 5); // folder/, a, link, sub/, sub/b

        ProgressLog unzipping;
        const ZipRun::Result unzipped = ZipRun("/usr/bin/unzip", real, {"-o", "out.zip", "-d", "restored"},
                                               ProgressLines::unzip, unzipping.callback())
                                            .run({});
        QCOMPARE(unzipped.status, 0);
        QCOMPARE(unzipping.values.back(), 5);
        // The Archive line matches none of unzip's counted prefixes, so it heads the messages of a
        // run that went well.
        QCOMPARE(toQt(unzipped.messages).first(), "Archive:  out.zip");
        QVERIFY(QFileInfo(dir.filePath("real/restored/folder/sub/b")).isFile());

        const ZipRun::Result failed =
            ZipRun("/usr/bin/zip", real, {"-r", "other.zip", "missing"}, ProgressLines::zip).run({});
        // 12 is the status zip uses when it finds nothing to do; it must come through unchanged,
        // together with zip's own explanation.
        QCOMPARE(failed.status, 12);
        QVERIFY(toQt(failed.messages).contains("zip error: Nothing to do! (try: zip -r other.zip . -i missing)"));
    }

    // A tool that writes into a pipe nobody reads any more carries on (or
    // fails) by itself, never killed by SIGPIPE: zip so killed would leave its
    // scratch file, unzip a half-filled folder.
    void closedPipeDoesNotKillTheTool_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("zip") << "/usr/bin/zip" << QStringList{"-r", "-y", "out.zip", "CaptureOne"};
        QTest::newRow("unzip") << "/usr/bin/unzip" << QStringList{"-o", "CaptureOne.zip", "-d", "restored"};
    }
    void closedPipeDoesNotKillTheTool()
    {
        QFETCH(QString, tool);
        QFETCH(QStringList, arguments);
        // A folder per row, named after the row, so the zip case cannot disturb the files of the
        // unzip case.
        const std::filesystem::path session = here() / ("closed-pipe-" + std::string(QTest::currentDataTag()));
        // Far more progress lines than the pipe holds, so the tool is still
        // writing when its reader goes.
        Fixture::makeSidecar(session, 3000);
        QCOMPARE(Fixture::zipSidecar(session), std::string());

        std::vector<std::string> toolArguments;
        for (const QString &argument : arguments)
            toolArguments.push_back(argument.toStdString());
        // Spawned directly instead of through ZipRun, because the test itself has to hold the
        // reading end of the pipe and close it early.
        const ChildProcess::Started started = ChildProcess::spawn(tool.toStdString(), session, toolArguments);
        char first[64];
        // A result above 0 proves the tool has begun to write; 0 would mean the pipe had already
        // ended and -1 that the read failed.
        QVERIFY(::read(started.output, first, sizeof first) > 0);
        ::close(started.output);
        int status = 0;
        QCOMPARE(::waitpid(started.pid, &status, 0), started.pid);
        // Whatever exit code the tool chose is accepted here; what matters is that it exited by
        // itself.
        QVERIFY2(WIFEXITED(status), qPrintable(QString("killed by signal %1").arg(WTERMSIG(status))));
        QCOMPARE(Fixture::zipScratchFiles(session), std::vector<std::string>());
    }

    // Whatever the user's locale, names come back byte for byte.
    void namesRoundTripInAnyLocale_data()
    {
        // A null QByteArray stands for an unset variable. It differs from an empty one, which is
        // why the test asks isNull().
        QTest::addColumn<QByteArray>("locale");
        QTest::newRow("C") << QByteArray("C");
        QTest::newRow("unset") << QByteArray();
    }
    void namesRoundTripInAnyLocale()
    {
        QFETCH(QByteArray, locale);
        const auto restore = overrideEnvironment("LC_ALL", locale.isNull() ? nullptr : locale.constData());
        // LANG decides only where LC_ALL is unset, so the second row also runs with the C locale
        // set for the user, by the other route.
        const auto restoreLang = overrideEnvironment("LANG", "C");

        const std::filesystem::path base = here() / ("names-" + locale.toStdString());
        // The first two names look alike but differ in bytes, one composed and one decomposed, so
        // a tool that normalises names would merge them. The last two are not valid UTF-8.
        const std::vector<std::string> names{"caf\xC3\xA9", "cafe\xCC\x81", "\xE6\x97\xA5\xE6\x9C\xAC", "latin\xE9",
                                             "x\x80y"};
        std::filesystem::create_directories(base / "folder");
        // QTemporaryDir cannot remove names that are not UTF-8
        const auto cleanUp = qScopeGuard([base] { std::filesystem::remove_all(base); });
        for (const std::string &name : names)
            std::ofstream(base / "folder" / name) << name;

        QCOMPARE(ZipRun("/usr/bin/zip", base, {"-r", "-y", "out.zip", "folder"}, ProgressLines::zip).run({}).status, 0);
        QCOMPARE(
            ZipRun("/usr/bin/unzip", base, {"-o", "out.zip", "-d", "restored"}, ProgressLines::unzip).run({}).status,
            0);
        // Sets are compared because a folder lists its entries in no fixed order. native() gives
        // the raw bytes, with no decoding that could hide a change.
        std::set<std::string> restored;
        for (const auto &entry : std::filesystem::directory_iterator(base / "restored" / "folder"))
            restored.insert(entry.path().filename().native());
        QCOMPARE(restored, std::set<std::string>(names.begin(), names.end()));
    }

    void startFailures_data()
    {
        QTest::addColumn<QString>("executable");
        QTest::addColumn<QString>("workingDirectory");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("reported"); // the path named in the error

        QTest::newRow("missing tool") << "missing-tool"
                                      << "" << ENOENT << "missing-tool";
        QTest::newRow("tool not executable") << "plain-file"
                                             << "" << EACCES << "plain-file";
        // An empty name resolves to the temporary folder itself. It exists, but a folder cannot be
        // executed, so the error is EACCES and not ENOENT.
        QTest::newRow("tool is a folder") << ""
                                          << "" << EACCES << "";
        // The tool itself exists here, so the error must name the folder; naming the tool would
        // send the user looking in the wrong place.
        QTest::newRow("missing working folder") << "/bin/true"
                                                << "missing-folder" << ENOENT << "missing-folder";
    }
    void startFailures()
    {
        QFETCH(QString, executable);
        QFETCH(QString, workingDirectory);
        QFETCH(int, error);
        QFETCH(QString, reported);

        // QFile creates files without execute permission, which is what makes this one fail to
        // start; its first line alone does not make it a program.
        QFile plain(dir.filePath("plain-file"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.write("#!/bin/sh\n");
        plain.close();

        // Names without a leading slash are taken to lie in the temporary folder, which keeps its
        // random path out of the data table.
        auto resolve = [this](const QString &name) {
            return name.startsWith('/') ? std::filesystem::path(name.toStdString()) : here() / name.toStdString();
        };
        const int threadsBefore = threadCount();
        // The run is kept in a variable, as stop() is called on it after the failed start. The
        // callback fails the test if any report comes, the final one included.
        ZipRun run(resolve(executable), resolve(workingDirectory), {}, ProgressLines::zip,
                   [](std::int64_t) { QFAIL("no progress expected"); });
        try {
            run.run({});
            QFAIL("expected SystemError");
        } catch (const SystemError &e) {
            QCOMPARE(e.code().value(), error);
            QCOMPARE(QString::fromStdString(e.what()),
                     QString::fromStdString(resolve(reported).native()) + ": " + std::strerror(error));
        }
        QCOMPARE(threadCount(), threadsBefore);
        // waitpid on -1 gives 0 while a child still runs and a pid for one that has ended
        // unreaped. A result of -1 with ECHILD is given only when no child is left at all.
        QCOMPARE(::waitpid(-1, nullptr, WNOHANG), -1); // the failed child is reaped
        QCOMPARE(errno, ECHILD);
        run.stop(); // nothing to stop
    }

    // The tools get a fixed environment, whatever the user's: their options
    // from ZIP*, UNZIP* and the like could change what they do. TZ stays, as
    // zip's DOS times are local times. And no controlling terminal.
    void childEnvironment_data()
    {
        QTest::addColumn<QByteArray>("locale");
        QTest::newRow("other locale") << QByteArray("en_US.UTF-8");
        QTest::newRow("unset") << QByteArray();
    }
    void childEnvironment()
    {
        QFETCH(QByteArray, locale);
        const auto restore = overrideEnvironment("LC_ALL", locale.isNull() ? nullptr : locale.constData());
        const auto restoreLang = overrideEnvironment("LANG", "de_DE.UTF-8");
        // Both values are real options, so a tool that saw them would act on them: -m makes zip
        // delete what it has packed.
        const auto restoreZip = overrideEnvironment("ZIPOPT", "-m");
        const auto restoreUnzip = overrideEnvironment("UNZIP", "-:");
        const auto restoreZone = overrideEnvironment("TZ", "Europe/Oslo");

        // An unset variable and an empty one print the same here. The ps test compares the session
        // number with the shell's own pid, which are equal only for the leader of a session.
        const ZipRun::Result result =
            shell("echo \"LC_ALL=$LC_ALL\"; echo \"LANG=$LANG\"; echo \"ZIPOPT=$ZIPOPT\"; "
                  "echo \"UNZIP=$UNZIP\"; echo \"TZ=$TZ\"; echo \"PATH=$PATH\"; pwd; "
                  "[ \"$(ps -o sid= -p $$ | tr -d ' ')\" = $$ ] && echo 'a session of its own'")
                .run({});
        // The temporary path may contain links, while pwd shows the folder as the child reached
        // it, so the canonical form is expected.
        QCOMPARE(toQt(result.messages),
                 (QStringList{"LC_ALL=C.UTF-8", "LANG=", "ZIPOPT=", "UNZIP=", "TZ=Europe/Oslo", "PATH=/usr/bin:/bin",
                              QFileInfo(dir.path()).canonicalFilePath(), "a session of its own"}));
    }

    void onlyStandardDescriptorsInherited()
    {
        // Descriptors Tolvane itself holds without close-on-exec must not reach the tool.
        const int leaked = ::open("/dev/null", O_RDONLY);
        // Anything up to 2 would be one of the standard descriptors, which the tool gets anyway,
        // and the test would then prove nothing.
        QVERIFY(leaked > 2);
        const auto closeLeaked = qScopeGuard([leaked] { ::close(leaked); });

        // cat returns at once because its input is /dev/null; with an inherited terminal it would
        // wait. Equal link texts for descriptors 1 and 2 show that both lead to the same pipe.
        const ZipRun::Result result =
            shell("ls /proc/$$/fd; readlink /proc/$$/fd/0; cat; "
                  "[ \"$(readlink /proc/$$/fd/1)\" = \"$(readlink /proc/$$/fd/2)\" ] && echo one pipe")
                .run({});
        QCOMPARE(result.status, 0);
        QCOMPARE(toQt(result.messages), (QStringList{"0", "1", "2", "/dev/null", "one pipe"}));
    }

    void cancelWhileRunning()
    {
        // exec puts sleep in the shell's place under the same pid, so the signal reaches it
        // directly. The echo comes before the touch, so its line is written before the cancel can
        // happen.
        const auto [result, afterCancel] = cancelOnceStarted("started-term", "echo before; touch $1; exec sleep 30");
        QCOMPARE(result.status, SIGTERM);
        QCOMPARE(toQt(result.messages), QStringList{"before"});
        QVERIFY(afterCancel < 2500ms); // the pending kill did not hold run() back
    }

    void cancelKillsToolThatIgnoresTerm()
    {
        // A signal ignored by the shell stays ignored across exec, so sleep does not react to
        // SIGTERM and only SIGKILL ends it.
        const auto [result, afterCancel] = cancelOnceStarted("started-kill", "trap '' TERM; touch $1; exec sleep 30");
        QCOMPARE(result.status, SIGKILL);
        QVERIFY(afterCancel >= 2900ms); // the tool was given its 3 seconds
    }

    void cancelledBeforeRun()
    {
        std::stop_source cancel;
        cancel.request_stop();
        // A token that is already stopped gives the same result as a cancel during the run: a
        // status of SIGTERM and no exception.
        const ZipRun::Result result = shell("exec sleep 30").run(cancel.get_token());
        QCOMPARE(result.status, SIGTERM);
    }

    // After the tool has exited, a cancel changes nothing: not its status, not
    // the output still being drained from a background child.
    void cancelAfterExit()
    {
        const QString pidFile = dir.filePath("exited-pid");
        std::stop_source cancel;
        std::jthread canceller([&] {
            if (!waitForFile(pidFile))
                return;
            std::this_thread::sleep_for(300ms); // the tool exits at once; its child writes 1 s later
            cancel.request_stop();
        });
        // The shell exits at once, while its background child holds the pipe for another second.
        // The cancel after about 300 ms falls between the two, so the status stays 0 and the late
        // line still arrives.
        ZipRun run = shell("echo $$ > '" + pidFile.toUtf8() + "'; (sleep 1; echo late) & echo early");
        const ZipRun::Result result = run.run(cancel.get_token());
        QCOMPARE(result.status, 0);
        QCOMPARE(toQt(result.messages), (QStringList{"early", "late"}));
        run.stop();
        run.stop();
    }

    void stopBeforeAndAfterRun()
    {
        ZipRun run = shell("echo ran");
        // A stop() before the run has no tool to act on and is not remembered, unlike a stopped
        // token, so the run below ends normally with status 0.
        run.stop();
        const ZipRun::Result result = run.run({});
        QCOMPARE(result.status, 0);
        QCOMPARE(toQt(result.messages), QStringList{"ran"});
        run.stop();
    }

    void stopFromManyThreads()
    {
        const QString started = dir.filePath("started-many");
        ZipRun run = shell("touch '" + started.toUtf8() + "'; exec sleep 30");
        // Declared after run, so the threads are joined before the object they call stop() on is
        // destroyed.
        std::vector<std::jthread> stoppers;
        // Four threads with ten calls each make up to 40 overlapping stops, which must still give
        // the plain SIGTERM result.
        for (int i = 0; i < 4; ++i) {
            stoppers.emplace_back([&] {
                if (waitForFile(started))
                    for (int j = 0; j < 10; ++j)
                        run.stop();
            });
        }
        QCOMPARE(run.run({}).status, SIGTERM);
    }

    // With SIGCHLD ignored the system reaps the tool itself: no status is
    // recorded, but run() still waits for the exit and the output.
    void statusUnknownWhenReapedElsewhere()
    {
        const auto previous = ::signal(SIGCHLD, SIG_IGN);
        const auto restore = qScopeGuard([previous] { ::signal(SIGCHLD, previous); });
        const QString marker = dir.filePath("reaped-elsewhere");
        // The output ends 0.3 seconds before the marker is made, so the marker's presence shows
        // that run() waited for the exit. The exit code 3 is lost to the system's own reaping and
        // shows as -1.
        const ZipRun::Result result =
            shell("echo hi; exec >&- 2>&-; sleep 0.3; touch '" + marker.toUtf8() + "'; exit 3").run({});
        QCOMPARE(result.status, -1);
        QCOMPARE(toQt(result.messages), QStringList{"hi"});
        QVERIFY(QFile::exists(marker));
    }

    // If Tolvane dies while a tool runs, the tool gets SIGTERM.
    void toolEndsWhenTolvaneDies()
    {
        // Orphans come to this process, so it can reap the tool and see how it ended.
        QCOMPARE(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
        const auto noSubreaper = qScopeGuard([] { ::prctl(PR_SET_CHILD_SUBREAPER, 0); });
        const QString pidFile = dir.filePath("tool-pid");

        // The forked child stands in for the application, so it can be killed while the test
        // process lives on to watch the tool.
        const pid_t tolvane = ::fork();
        QVERIFY(tolvane >= 0);
        if (tolvane == 0) {
            // The pid is written to a temporary name and then moved, so the file does not appear
            // before its content is complete. exec keeps the pid, so the number names sleep as
            // well.
            shell("echo $$ > '" + pidFile.toUtf8() + ".tmp'; mv '" + pidFile.toUtf8() + ".tmp' '" + pidFile.toUtf8()
                  + "'; exec sleep 30")
                .run({});
            ::_exit(1);
        }
        QVERIFY(waitForFile(pidFile));
        QFile file(pidFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const pid_t tool = pid_t(file.readAll().trimmed().toInt());
        // toInt() gives 0 for unreadable text, and kill and waitpid take 0 to mean a whole process
        // group.
        QVERIFY(tool > 0);

        // SIGKILL cannot be caught, so the child has no chance to stop the tool itself.
        QCOMPARE(::kill(tolvane, SIGKILL), 0);
        int status = 0;
        QCOMPARE(::waitpid(tolvane, &status, 0), tolvane);
        QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        pid_t reaped = 0;
        // waitpid with WNOHANG gives 0 while the tool still runs, so the loop asks again every 10
        // ms for at most 5 seconds.
        for (auto deadline = SteadyClock::now() + 5s; reaped == 0 && SteadyClock::now() < deadline;
             std::this_thread::sleep_for(10ms))
            reaped = ::waitpid(tool, &status, WNOHANG);
        // A tool that outlived its parent is ended here, before the comparison below fails the
        // test and leaves it sleeping.
        if (reaped == 0)
            ::kill(tool, SIGKILL);
        QCOMPARE(reaped, tool);
        QVERIFY(WIFSIGNALED(status));
        QCOMPARE(WTERMSIG(status), SIGTERM);
    }
};

TOLVANE_TEST_MAIN(ZipRunTest)
#include "tst_ZipRun.moc"
