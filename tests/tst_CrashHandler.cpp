/*
 * Checks what a dying process leaves on disk and how it ends. Apart from the check of the
 * directory's path, a case forks through crashChild, which installs the handler in the child and
 * runs a crash function there; the parent gets the wait status back and then reads the report
 * files. The report directory is what links the two, and it is emptied before each case, so the
 * number of files found is the number of reports that case produced.
 */
#include "TestMain.h"
#include "platform/CrashHandler.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>

#include <csignal>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Each crash happens in a forked child that installs the handler (after the
// sanitizer's own, which it replaces) and then dies; the parent reads what
// the child left behind.
class CrashHandlerTest : public QObject {
    Q_OBJECT

    using Crash = void (*)();

    static void writeToReadOnlyMemory()
    {
        // The page is mapped but not writable, so the store raises SIGSEGV; volatile keeps the
        // compiler from dropping a store nobody reads.
        void *page = ::mmap(nullptr, 4096, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        *static_cast<volatile char *>(page) = 1;
    }

    static void readPastTheEndOfAMappedFile()
    {
        char name[] = "/tmp/tolvane-bus-XXXXXX";
        const int fd = ::mkstemp(name);
        ::unlink(name);
        // Mapping an empty file succeeds, but the page lies wholly past its end, so touching it
        // raises SIGBUS instead of SIGSEGV.
        void *page = ::mmap(nullptr, 4096, PROT_READ, MAP_SHARED, fd, 0); // the file is empty
        (void)*static_cast<volatile char *>(page);
    }

    static int recurse(int depth)
    {
        // Reading the volatile frame after the inner call returns keeps the recursion from
        // becoming a loop, so each level uses up at least 1 KiB of stack.
        volatile char frame[1024];
        frame[0] = char(depth);
        return depth < 0 ? 0 : recurse(depth + 1) + frame[0]; // never stops: depth only grows
    }

    static void overflowTheStack() { recurse(0); }
    static void abortOnAnotherThread()
    {
        // The abort ends the whole process, so join() never returns; the signal is raised on a
        // thread other than the one that installed the handler.
        std::thread([] { std::abort(); }).join();
    }
    static void trap() { __builtin_trap(); }
    static void raiseFloatingPointException() { std::raise(SIGFPE); }

    // Runs crash in a child with the handler installed; returns its wait status.
    static int crashChild(Crash crash, pid_t *pid = nullptr)
    {
        const pid_t child = ::fork();
        if (child == 0) {
            const rlimit noCore{0, 0};
            ::setrlimit(RLIMIT_CORE, &noCore);
            // The sanitizer gives the thread a signal stack; a release build has none.
            stack_t none{};
            // A handler can't run on an exhausted stack, so with the inherited one disabled the
            // stack overflow row gets its report only if install() sets up a signal stack.
            none.ss_flags = SS_DISABLE;
            ::sigaltstack(&none, nullptr);
            CrashHandler::install(QStringLiteral("9.8 (765)"));
            // Should crash return, the child exits with 0 and WIFSIGNALED fails in the parent;
            // _exit skips the exit handlers copied from the parent.
            crash();
            ::_exit(0);
        }
        if (pid)
            *pid = child;
        int status = 0;
        ::waitpid(child, &status, 0);
        return status;
    }

    static QStringList reports()
    {
        return QDir(CrashHandler::reportDirectory()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

private slots:
    void init() { QDir(CrashHandler::reportDirectory()).removeRecursively(); }

    void reportsGoToTheStateFolder()
    {
        QCOMPARE(CrashHandler::reportDirectory(),
                 qEnvironmentVariable("XDG_STATE_HOME") + "/Tolvane/DiagnosticReports");
    }

    void crashLeavesAReportAndStillKillsTheProcess_data()
    {
        QTest::addColumn<Crash>("crash");
        QTest::addColumn<int>("signal");
        QTest::addColumn<QString>("signalName");
        QTest::newRow("abort") << Crash(&std::abort) << SIGABRT << "SIGABRT";
        QTest::newRow("abort on another thread") << Crash(&abortOnAnotherThread) << SIGABRT << "SIGABRT";
        QTest::newRow("write to read-only memory") << Crash(&writeToReadOnlyMemory) << SIGSEGV << "SIGSEGV";
        QTest::newRow("stack overflow") << Crash(&overflowTheStack) << SIGSEGV << "SIGSEGV";
        QTest::newRow("read past the end of a mapped file")
            << Crash(&readPastTheEndOfAMappedFile) << SIGBUS << "SIGBUS";
        QTest::newRow("trap instruction") << Crash(&trap) << SIGILL << "SIGILL";
        QTest::newRow("raised SIGFPE") << Crash(&raiseFloatingPointException) << SIGFPE << "SIGFPE";
    }

    void crashLeavesAReportAndStillKillsTheProcess()
    {
        QFETCH(Crash, crash);
        QFETCH(int, signal);
        QFETCH(QString, signalName);

        // The file name holds whole seconds: a crash at 10:00:00.900 is named 10:00:00, earlier
        // than a start of 10:00:00.400, so the range gets a second of slack at both ends.
        const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
        pid_t child = 0;
        const int status = crashChild(crash, &child);
        const QDateTime after = QDateTime::currentDateTimeUtc().addSecs(1);
        QVERIFY2(WIFSIGNALED(status), qPrintable(QString("child status %1").arg(status)));
        QCOMPARE(WTERMSIG(status), signal);

        const QStringList names = reports();
        QCOMPARE(names.size(), 1);
        static const QRegularExpression fileName(R"(^Tolvane-(\d{4}-\d\d-\d\d-\d{6})\.crash$)");
        const QRegularExpressionMatch match = fileName.match(names[0]);
        QVERIFY2(match.hasMatch(), qPrintable(names[0]));
        // The parsed time counts as local until setTimeZone relabels the same clock reading as
        // UTC, without shifting it.
        QDateTime when = QDateTime::fromString(match.captured(1), "yyyy-MM-dd-HHmmss");
        when.setTimeZone(QTimeZone::utc());
        QVERIFY2(before <= when && when <= after, qPrintable(names[0]));

        QFile file(QDir(CrashHandler::reportDirectory()).filePath(names[0]));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
        QCOMPARE(lines.value(0), "Tolvane 9.8 (765) crashed");
        QCOMPARE(lines.value(1), "Time: " + when.toString("yyyy-MM-dd HH:mm:ss") + " UTC");
        QVERIFY2(lines.value(2).startsWith(QString("Signal: %1 (%2), code ").arg(signalName).arg(signal)),
                 qPrintable(lines.value(2)));
        QCOMPARE(lines.value(3), QString("Process: %1").arg(child));
        QCOMPARE(lines.value(5), "Backtrace:");
        // Frames name their module with an offset that addr2line resolves.
        const QString backtrace = lines.mid(6).join('\n');
        QVERIFY2(backtrace.contains(QRegularExpression(R"(tst_CrashHandler\(\S*\+0x[0-9a-f]+\)\[0x[0-9a-f]+\])")),
                 qPrintable(backtrace.left(2000)));
    }

    void faultAddressIsReported()
    {
        crashChild(&writeToReadOnlyMemory);
        QFile file(QDir(CrashHandler::reportDirectory()).filePath(reports().value(0)));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString signalLine = QString::fromUtf8(file.readAll()).split('\n').value(2);
        QVERIFY2(signalLine.contains(QRegularExpression(R"(, address 0x[0-9a-f]+$)")), qPrintable(signalLine));
    }

    void crashesInTheSameSecondKeepTheirOwnReports()
    {
        for (int i = 0; i < 3; ++i)
            crashChild(&std::abort);
        const QStringList names = reports();
        // Only the prefix and suffix of the names are checked, which leaves room for whatever
        // keeps two reports of one second apart.
        QCOMPARE(names.size(), 3);
        for (const QString &name : names)
            QVERIFY2(name.startsWith("Tolvane-") && name.endsWith(".crash"), qPrintable(name));
    }

    void aMissingReportFolderIsMadeAgain()
    {
        // The folder goes after install() has run, so it has to be made again while the crash is
        // being handled.
        const int status = crashChild([] {
            QDir(CrashHandler::reportDirectory()).removeRecursively();
            std::abort();
        });
        QVERIFY(WIFSIGNALED(status));
        QCOMPARE(reports().size(), 1);
    }
};

TOLVANE_TEST_MAIN(CrashHandlerTest)
#include "tst_CrashHandler.moc"
