/*
 * Exercises the diagnostics from the collected facts to the zip and the attempt to mail it, with
 * real files, a real unzip and a stub xdg-email. The cases share the process-wide log, the crash
 * report directory, PATH and one private session bus: initTestCase() sets up the bus and saves
 * PATH, init() empties the report and program folders and narrows PATH, and cleanup() restores
 * PATH and gives up the file manager's bus name. Requests to the window system land in a UiRecord,
 * so a case can compare them in order. Cases that depend on denied access run in a child process,
 * which returns its findings as a string.
 */
#include "Fixture.h"
#include "SessionBus.h"
#include "TestMain.h"
#include "Unprivileged.h"
#include "platform/CrashHandler.h"
#include "platform/SystemInfo.h"
#include "support/ActivityLog.h"
#include "support/AppVersion.h"
#include "support/Diagnostics.h"
#include "support/DiagnosticsArchive.h"

#include <QDBusConnection>
#include <QDateTime>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThreadPool>
#include <QTimer>
#include <QUrl>

#include <sys/resource.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

namespace fs = std::filesystem;
using namespace Fixture;
using namespace std::chrono_literals;

namespace {

const QString fallbackText = QStringLiteral(
    "Mail isn't set up on this computer, so the diagnostics zip is shown in the file manager instead. Attach it "
    "to an email from any mail app. The address is on your clipboard.");

using Ages = QMap<QString, int>; // crash report name → age in hours

QString toQString(const fs::path &path) { return QString::fromStdString(path.string()); }

// fillRange writes whole 32-bit words, so size has to be a multiple of 4 or the last bytes stay
// uninitialized; 60'000 bytes are 15'000 words.
QByteArray randomBytes(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), size / 4);
    return bytes;
}

// Called by absolute path because PATH holds only bin_ during a case. If the tool can't start, the
// result is just empty.
QByteArray unzip(const QStringList &arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("/usr/bin/unzip"), arguments);
    tool.waitForFinished();
    return tool.readAllStandardOutput();
}

QStringList zipEntries(const QString &zip)
{
    return QString::fromUtf8(unzip({"-Z1", zip})).split(u'\n', Qt::SkipEmptyParts);
}

// The archived folder's name: the zip's name without ".zip".
QString folderOf(const QString &zip) { return QFileInfo(zip).completeBaseName(); }

// What the diagnostics asked of the window system, one line per request.
struct UiRecord {
    QStringList requests;

    Diagnostics::Ui ui()
    {
        // The callbacks hold a pointer to this record, so it must outlive the Ui and any send()
        // still using it.
        return {[this](const QString &message, const QString &informative) {
                    requests << "alert: " + message + " | " + informative;
                },
                [this](const QString &text) { requests << "clipboard: " + text; },
                [this](const QString &folder) { requests << "open: " + folder; }};
    }
};

} // namespace

// Stands in for the desktop's file manager on the test's own session bus.
class FileManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
public:
    QStringList shown;
public slots:
    void ShowItems(const QStringList &uris, const QString &) { shown << uris; }
};

class DiagnosticsTest : public QObject {
    Q_OBJECT

    SessionBus bus_;
    // Members are initialized in declaration order, so bus_ has to stay above this one. An empty
    // address means there is no bus to test on.
    QString busAddress_ = bus_.address();
    FileManager fileManager_;
    QString bin_; // the only folder on PATH while a case runs
    QByteArray path_;

    ActivityLog &log() { return ActivityLog::shared(); }

    // Looks up the connection that initTestCase() opened under this name; the two names have to
    // match.
    QDBusConnection fileManagerConnection() const { return QDBusConnection(QStringLiteral("file manager")); }

    // An xdg-email that records its arguments, NUL-separated, and exits with `status`.
    // seconds: how long it takes before it answers.
    void installXdgEmail(int status, int seconds = 0)
    {
        const QString script = bin_ + "/xdg-email";
        writeFile(script,
                  QStringLiteral("#!/bin/sh\nprintf '%s\\0' \"$@\" > \"${0%/*}/arguments\"\n/bin/sleep %2\nexit %1\n")
                      .arg(status)
                      .arg(seconds)
                      .toUtf8());
        // A script has to be readable as well as executable for the user who runs it, and
        // gatheringFails() sends as another user.
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeOther
                                          | QFile::ReadOther);
    }

    QStringList xdgEmailArguments() const
    {
        QStringList arguments = QString::fromUtf8(readFile(bin_ + "/arguments")).split(QChar(0));
        arguments.removeLast(); // after the last NUL
        return arguments;
    }

    QStringList workingFolders() const
    {
        return QDir(QDir::tempPath()).entryList({"TolvaneDiagnostics-*"}, QDir::Dirs);
    }

    // The zip of the one working folder made since `before`.
    QString newZip(const QStringList &before) const
    {
        // Whatever is in the list now but not in before was made in between. Anything but exactly
        // one new folder holding exactly one zip gives an empty path, which the caller's isFile()
        // check rejects.
        QStringList made = workingFolders();
        for (const QString &old : before)
            made.removeOne(old);
        if (made.size() != 1)
            return {};
        const QDir folder(QDir::temp().filePath(made[0]));
        const QStringList zips = folder.entryList({"*.zip"}, QDir::Files);
        return zips.size() == 1 ? folder.filePath(zips[0]) : QString();
    }

    void setAge(const QString &path, std::chrono::hours age)
    {
        fs::last_write_time(toPath(path), fs::file_time_type::clock::now() - age);
    }

    void removeLogs()
    {
        // Lines still waiting must reach the file first, or they would bring it back after the
        // removal.
        log().drain();
        QFile::remove(log().file());
        QFile::remove(log().previousFile());
    }

private slots:
    void initTestCase()
    {
        // Never the desktop's own session bus: a private one, or none at all.
        qputenv("DBUS_SESSION_BUS_ADDRESS", busAddress_.isEmpty() ? "unix:path=/nonexistent" : busAddress_.toUtf8());
        if (!busAddress_.isEmpty()) {
            // The object is exported here but the well-known name isn't claimed, so the bus seems
            // to have no file manager until a case registers the service.
            QDBusConnection connection = QDBusConnection::connectToBus(busAddress_, "file manager");
            QVERIFY(connection.registerObject("/org/freedesktop/FileManager1", &fileManager_,
                                              QDBusConnection::ExportAllSlots));
        }
        bin_ = QDir::home().filePath("bin");
        QVERIFY(QDir().mkpath(bin_));
        path_ = qgetenv("PATH");
    }

    void init()
    {
        QDir(CrashHandler::reportDirectory()).removeRecursively();
        QDir(bin_).removeRecursively();
        QDir().mkpath(bin_);
        qputenv("PATH", bin_.toUtf8());
        fileManager_.shown.clear();
    }

    void cleanup()
    {
        // Runs after failed and skipped cases too, so neither the narrowed PATH nor a claimed bus
        // name reaches the next one.
        qputenv("PATH", path_);
        if (!busAddress_.isEmpty())
            fileManagerConnection().unregisterService("org.freedesktop.FileManager1");
    }

    void systemSummary_data()
    {
        QTest::addColumn<qint64>("memory");
        QTest::addColumn<QString>("summary");
        const QString start = "Debian GNU/Linux 12 (bookworm) 6.1.0-18-amd64, PC, x86_64, 2 cores, ";
        // 16 × 1024³ is 17'179'869'184 bytes, or 17.18 decimal gigabytes, which becomes 17.
        QTest::newRow("16 GiB in decimal gigabytes") << qint64(16) * 1024 * 1024 * 1024 << start + "17 GB";
        // Exactly 8.5 tells rounding halves up apart from rounding them to the even neighbour,
        // which would give 8.
        QTest::newRow("a half rounds up") << qint64(8'500'000'000) << start + "9 GB";
        QTest::newRow("below a half rounds down") << qint64(8'499'999'999) << start + "8 GB";
        QTest::newRow("under half a gigabyte") << qint64(400'000'000) << start + "0 GB";
    }

    void systemSummary()
    {
        QFETCH(qint64, memory);
        QFETCH(QString, summary);
        SystemInfo info{"Debian GNU/Linux 12 (bookworm) 6.1.0-18-amd64", "PC", "x86_64", 2, memory};
        QCOMPARE(Diagnostics::systemSummary(info), summary);
    }

    void thisMachine()
    {
        const SystemInfo info = SystemInfo::current();
        utsname names{};
        QCOMPARE(::uname(&names), 0);
        QVERIFY2(info.os.endsWith(QString(" ") + names.release), qPrintable(info.os));
        // The first section() drops everything up to the opening quote and the second cuts at the
        // closing one. Without a quoted value the result is empty and the check is skipped.
        const QString prettyName = QString::fromUtf8(readFile(QStringLiteral("/etc/os-release")))
                                       .section("PRETTY_NAME=\"", 1)
                                       .section('"', 0, 0);
        if (!prettyName.isEmpty())
            QVERIFY2(info.os.startsWith(prettyName + " "), qPrintable(info.os));
        const QString product = readFile(QStringLiteral("/sys/devices/virtual/dmi/id/product_name")).trimmed();
        QCOMPARE(info.model, product.isEmpty() ? "PC" : product);
        QCOMPARE(info.architecture, QString(names.machine));
        QCOMPARE(info.cores, ::sysconf(_SC_NPROCESSORS_ONLN));
        QVERIFY(info.memory > 0);
    }

    void aboutText_data()
    {
        QTest::addColumn<std::optional<QString>>("report");
        QTest::newRow("no report: three lines") << std::optional<QString>();
        QTest::newRow("with the last run's report")
            << std::optional<QString>("Zipped 2 of 3 folders · 4 MB\nFailed: Shoot/CaptureOne");
    }

    void aboutText()
    {
        QFETCH(std::optional<QString>, report);
        // The time in the archive is taken somewhere between the two calls, and the minute may
        // turn meanwhile: with 10:04 before and 10:05 after, either is right, so both are kept.
        const auto created = [] {
            return "Created " + QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
        };
        const QString createdBefore = created();
        const QString zip = toQString(DiagnosticsArchive::make(report));
        const QString createdAfter = created();

        const QString about = QString::fromUtf8(unzip({"-p", zip, folderOf(zip) + "/About.txt"}));
        QStringList expected{"Tolvane " + AppVersion::full(), Diagnostics::systemSummary(), createdBefore};
        if (report)
            expected << ""
                     << "Last run:" << *report;
        if (about.section('\n', 2, 2) == createdAfter)
            expected[2] = createdAfter;
        QCOMPARE(about, expected.join('\n'));
        QVERIFY(!about.endsWith('\n'));
    }

    void archiveLayout_data()
    {
        QTest::addColumn<bool>("previousLog");
        QTest::addColumn<bool>("currentLog");
        QTest::newRow("nothing logged") << false << false;
        QTest::newRow("current log") << false << true;
        QTest::newRow("both logs") << true << true;
    }

    void archiveLayout()
    {
        QFETCH(bool, previousLog);
        QFETCH(bool, currentLog);
        removeLogs();
        if (previousLog)
            writeFile(log().previousFile(), "2025-03-13T10:00:00.000Z  an older session\n");
        if (currentLog)
            log().log("the line just before the archive"); // not yet drained: making the archive must

        // The folder is named after the UTC date, which can change while the archive is made, so
        // the dates before and after both pass.
        const auto today = [] {
            return "Tolvane Diagnostics " + QDateTime::currentDateTimeUtc().toString("yyyy-MM-dd");
        };
        const QString before = today();
        const QString zip = toQString(DiagnosticsArchive::make(std::nullopt));
        const QString after = today();

        // The working folder's name ends in an upper-case UUID, which gives each archive a folder
        // of its own. The temporary path is escaped because characters such as a dot mean
        // something else in a pattern.
        static const QRegularExpression location(
            "^" + QRegularExpression::escape(QDir::tempPath())
            + "/TolvaneDiagnostics-[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}/Tolvane Diagnostics "
              "\\d{4}-\\d\\d-\\d\\d\\.zip$");
        QVERIFY2(location.match(zip).hasMatch(), qPrintable(zip));
        const QString folder = folderOf(zip);
        QVERIFY2(folder == before || folder == after, qPrintable(folder));

        QStringList expected{folder + "/", folder + "/About.txt"};
        if (previousLog)
            expected << folder + "/Tolvane.1.log";
        if (currentLog)
            expected << folder + "/Tolvane.log";
        QStringList entries = zipEntries(zip);
        entries.sort();
        expected.sort();
        QCOMPARE(entries, expected);

        if (previousLog)
            QCOMPARE(unzip({"-p", zip, folder + "/Tolvane.1.log"}), readFile(log().previousFile()));
        if (currentLog) {
            // The copy has to equal the log as it stands afterwards, so the pending line must be
            // in the file before it is copied, and nothing may be logged between the copy and this
            // comparison.
            const QByteArray copy = unzip({"-p", zip, folder + "/Tolvane.log"});
            QVERIFY2(copy.endsWith("  the line just before the archive\n"), copy.constData());
            QCOMPARE(copy, readFile(log().file()));
        }
        // The working folder is left behind with the folder that was zipped.
        QVERIFY(QFileInfo(QFileInfo(zip).dir().filePath(folder + "/About.txt")).isFile());
    }

    void crashReports_data()
    {
        QTest::addColumn<Ages>("ages");
        QTest::addColumn<QStringList>("copied"); // newest first

        // None of these may be copied: the first is 31 days old, one past the limit of 30, and the
        // other two are recent but carry another program's name.
        const Ages others{{"Tolvane-2025-01-02-030405.crash", 31 * 24},
                          {"Darktable-2025-03-14-101010.crash", 1},
                          {"Capture One-2025-03-14-101010.crash", 2}};
        Ages seven = others;
        // The ages run against the dates in the names, so only the modification time gives the
        // expected order. Number 4 is 2 hours old, then come 2, 7, 1 and 6 with 24, 48, 72 and 96;
        // numbers 5 and 3, at 120 and 144, fall outside the five.
        const int hours[] = {72, 24, 144, 2, 120, 96, 48};
        for (int i = 0; i < 7; ++i)
            seven.insert(QString("Tolvane-2025-03-0%1-101010.crash").arg(i + 1), hours[i]);
        QTest::newRow("seven from the last week: the five newest")
            << seven
            << QStringList{"Tolvane-2025-03-04-101010.crash", "Tolvane-2025-03-02-101010.crash",
                           "Tolvane-2025-03-07-101010.crash", "Tolvane-2025-03-01-101010.crash",
                           "Tolvane-2025-03-06-101010.crash"};
        QTest::newRow("none of ours from the last 30 days: no folder") << others << QStringList();
    }

    void crashReports()
    {
        QFETCH(Ages, ages);
        QFETCH(QStringList, copied);
        const QDir reports(CrashHandler::reportDirectory());
        QVERIFY(reports.mkpath("."));
        for (auto age = ages.cbegin(); age != ages.cend(); ++age) {
            writeFile(reports.filePath(age.key()), ("report " + age.key()).toUtf8());
            // Has to follow the write, which sets the modification time to now.
            setAge(reports.filePath(age.key()), std::chrono::hours(age.value()));
        }

        QStringList recent;
        for (const fs::path &report : DiagnosticsArchive::recentCrashReports())
            recent << toQString(report.filename());
        // Compared unsorted, since newest first is part of the result; the zip's listing below is
        // sorted on both sides.
        QCOMPARE(recent, copied);

        const QString zip = toQString(DiagnosticsArchive::make(std::nullopt));
        const QString folder = folderOf(zip);
        QStringList inZip = zipEntries(zip).filter(QRegularExpression("/Crash Reports/"));
        inZip.sort();
        QStringList expected;
        if (!copied.isEmpty())
            expected << folder + "/Crash Reports/";
        for (const QString &name : copied)
            expected << folder + "/Crash Reports/" + name;
        expected.sort();
        QCOMPARE(inZip, expected);
        for (const QString &name : copied)
            QCOMPARE(unzip({"-p", zip, folder + "/Crash Reports/" + name}), "report " + name.toUtf8());
    }

    void crashInAChildIsInTheNextArchive()
    {
        const pid_t child = ::fork();
        if (child == 0) {
            const rlimit noCore{0, 0};
            ::setrlimit(RLIMIT_CORE, &noCore);
            CrashHandler::install(AppVersion::full());
            std::abort();
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        QVERIFY(WIFSIGNALED(status));
        const QStringList reports = QDir(CrashHandler::reportDirectory()).entryList(QDir::Files);
        QCOMPARE(reports.size(), 1);

        const QString zip = toQString(DiagnosticsArchive::make(std::nullopt));
        const QString copy = folderOf(zip) + "/Crash Reports/" + reports[0];
        QVERIFY2(zipEntries(zip).contains(copy), qPrintable(zipEntries(zip).join('\n')));
        QVERIFY(unzip({"-p", zip, copy}).startsWith("Tolvane " + AppVersion::full().toUtf8() + " crashed\n"));
    }

    void unreadableCrashReportIsLeftOut()
    {
        const QDir reports(CrashHandler::reportDirectory());
        QVERIFY(reports.mkpath("."));
        writeFile(reports.filePath("Tolvane-2025-03-14-101010.crash"), "readable");
        writeFile(reports.filePath("Tolvane-2025-03-14-111111.crash"), "unreadable");
        log().drain(); // no log or worker thread may be running when the process forks
        QThreadPool::globalInstance()->waitForDone();
        Unprivileged::handOver(toPath(QDir::homePath()));
        // Root reads files whatever their mode, so the missing read permission takes effect only
        // because the archive is then made as an ordinary user.
        QFile::setPermissions(reports.filePath("Tolvane-2025-03-14-111111.crash"), QFile::WriteOwner);

        const std::string result = Unprivileged::run([] {
            const QString zip = toQString(DiagnosticsArchive::make(std::nullopt));
            return zipEntries(zip).filter("/Crash Reports/").join('\n').toStdString();
        });
        const QString folder = "Tolvane Diagnostics " + QDateTime::currentDateTimeUtc().toString("yyyy-MM-dd");
        QCOMPARE(QString::fromStdString(result),
                 folder + "/Crash Reports/\n" + folder + "/Crash Reports/Tolvane-2025-03-14-101010.crash");
    }

    void gatheringFails_data()
    {
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QString>("informative"); // a pattern
        QTest::newRow("temporary folder not writable") << "tmp"
                                                       << "^/\\S+/locked/TolvaneDiagnostics-.*: Permission denied$";
        QTest::newRow("log not readable") << "log"
                                          << "^/\\S+/Tolvane Logs/Tolvane.log: Permission denied$";
        QTest::newRow("archiver fails") << "zip"
                                        << "^zip ";
    }

    // Run as nobody in a child process, which also keeps the limits there.
    void gatheringFails()
    {
        QFETCH(QString, cause);
        QFETCH(QString, informative);
        installXdgEmail(0);
        log().log("a line");
        if (cause == "zip") { // two files that fit under the size limit, a zip that does not
            // Random bytes hardly compress, so two files of 60'000 make a zip of about 120'000.
            // The limit of 61'000 lets each be copied on its own and stops the zip.
            writeFile(log().previousFile(), randomBytes(60'000));
            QVERIFY(QDir().mkpath(CrashHandler::reportDirectory()));
            const QDir reports(CrashHandler::reportDirectory());
            writeFile(reports.filePath("Tolvane-2025-03-14-101010.crash"), randomBytes(60'000));
        }
        log().drain(); // no log thread may be running when the process forks
        Unprivileged::handOver(toPath(QDir::homePath()));
        const QString locked = QDir::home().filePath("locked"); // stays root's
        // The order matters: a folder made before handOver() would have gone to the other user
        // with the rest.
        QVERIFY(QDir().mkpath(locked));
        if (cause == "log")
            QFile::setPermissions(log().file(), QFile::WriteOwner);

        const std::string result = Unprivileged::run([&] {
            if (cause == "tmp")
                qputenv("TMPDIR", locked.toUtf8());
            if (cause == "zip") {
                // Limits pass on to the programs a process starts, so the archiver is held to this
                // one too. Going over it raises SIGXFSZ, whose default action may dump core, hence
                // the second limit.
                const rlimit size{61'000, 61'000}, noCore{0, 0};
                ::setrlimit(RLIMIT_FSIZE, &size);
                ::setrlimit(RLIMIT_CORE, &noCore);
            }
            UiRecord record;
            QCoro::waitFor(Diagnostics::send(std::nullopt, record.ui()));
            return record.requests.join('\n').toStdString();
        });
        // The log file outlives this case, so later ones need it readable again, and the random
        // bytes must not turn up as an older log in their archives.
        QFile::setPermissions(log().file(), QFile::ReadOwner | QFile::WriteOwner);
        QDir(locked).removeRecursively();
        if (cause == "zip")
            QFile::remove(log().previousFile());

        const QString requests = QString::fromStdString(result);
        const QString alert = "alert: Couldn't gather the diagnostics | ";
        // The requests were joined by line breaks, so a result without one is a single request:
        // the alert alone, with no clipboard or folder after it.
        QVERIFY2(requests.startsWith(alert) && !requests.contains('\n'), qPrintable(requests));
        QVERIFY2(requests.mid(alert.size()).contains(QRegularExpression(informative)), qPrintable(requests));
        QVERIFY(!QFileInfo::exists(bin_ + "/arguments")); // no mail
    }

    void sending_data()
    {
        QTest::addColumn<int>("xdgEmail"); // its exit status; -1: none on PATH
        QTest::addColumn<bool>("fileManager");
        QTest::newRow("mail composer opens") << 0 << false;
        QTest::newRow("xdg-email fails") << 3 << false;
        QTest::newRow("no xdg-email") << -1 << false;
        QTest::newRow("no xdg-email, a file manager on the bus") << -1 << true;
    }

    void sending()
    {
        QFETCH(int, xdgEmail);
        QFETCH(bool, fileManager);
        if (xdgEmail >= 0)
            installXdgEmail(xdgEmail);
        if (fileManager) {
            if (busAddress_.isEmpty())
                QSKIP("no dbus-daemon to run a session bus");
            QVERIFY(fileManagerConnection().registerService("org.freedesktop.FileManager1"));
        }
        const QStringList before = workingFolders();

        UiRecord record;
        // waitFor() runs an event loop until the task is done, which also lets the file manager
        // object in this same process receive its call.
        QCoro::waitFor(Diagnostics::send(QString("Zipped 1 of 1 folder"), record.ui()));

        const QString zip = newZip(before);
        QVERIFY(QFileInfo(zip).isFile());
        QVERIFY(unzip({"-p", zip, folderOf(zip) + "/About.txt"}).endsWith("\nLast run:\nZipped 1 of 1 folder"));
        const QString version = AppVersion::full();
        const QString address = Diagnostics::supportAddress();
        QVERIFY(address.contains('@'));
        if (xdgEmail >= 0) {
            // Checked for the failing composer as well: it has to be asked first, with the same
            // arguments, before the fallback is used.
            QCOMPARE(xdgEmailArguments(),
                     QStringList({"--subject", "Tolvane " + version + " diagnostics", "--body",
                                  "Hi, here are the diagnostics from Tolvane " + version + ".\n\nWhat happened:\n\n",
                                  "--attach", zip, address}));
        }
        if (xdgEmail == 0) {
            QCOMPARE(record.requests, QStringList());
            return;
        }
        // The address goes to the clipboard before the alert that says so. The folder is opened
        // only when no file manager on the bus took the request to show the zip.
        QStringList expected{"clipboard: " + address};
        if (!fileManager)
            expected << "open: " + QFileInfo(zip).absolutePath();
        expected << "alert: Email the diagnostics to " + address + " | " + fallbackText;
        QCOMPARE(record.requests, expected);
        // The call may arrive after send() has finished, so the comparison is retried. The spaces
        // in the zip's name appear as %20 in the fully encoded URI.
        if (fileManager)
            QTRY_COMPARE(fileManager_.shown, QStringList{QUrl::fromLocalFile(zip).toString(QUrl::FullyEncoded)});
    }

    void showLog_data()
    {
        QTest::addColumn<bool>("logged");
        QTest::addColumn<bool>("fileManager");
        QTest::newRow("nothing logged yet") << false << false;
        QTest::newRow("logged") << true << false;
        QTest::newRow("logged, a file manager on the bus") << true << true;
    }

    void showLog()
    {
        QFETCH(bool, logged);
        QFETCH(bool, fileManager);
        removeLogs();
        // Without the folder as well, the row with nothing logged starts as a first run would, and
        // the nearest folder to open is the parent.
        QDir(log().directory()).removeRecursively();
        if (logged)
            log().log("a line"); // not yet drained: showing the log must
        if (fileManager) {
            if (busAddress_.isEmpty())
                QSKIP("no dbus-daemon to run a session bus");
            QVERIFY(fileManagerConnection().registerService("org.freedesktop.FileManager1"));
        }

        UiRecord record;
        Diagnostics::showLog(record.ui());

        if (fileManager) {
            QCOMPARE(record.requests, QStringList());
            const QString url = QUrl::fromLocalFile(log().file()).toString(QUrl::FullyEncoded);
            QTRY_COMPARE(fileManager_.shown, QStringList{url});
        } else {
            // The log folder itself, or the folder it will be made in.
            QCOMPARE(
                record.requests,
                QStringList{"open: " + (logged ? log().directory() : QFileInfo(log().directory()).absolutePath())});
        }
    }

    void sendingLeavesTheEventLoopRunning()
    {
        // The stub records its arguments at once and answers 2 seconds later, so a poll every 20
        // ms has up to a hundred chances to fall in between.
        installXdgEmail(0, 2);
        // Declared before the task, and so destroyed after it, because the task's callbacks point
        // to this record.
        UiRecord record;
        QCoro::Task<> sending = Diagnostics::send(std::nullopt, record.ui());
        QVERIFY(!sending.isReady()); // the archive is made on a worker
        bool turnedDuringMail = false;
        QTimer poll;
        // Once set, the flag stays set. It needs the composer started and the task unfinished at
        // the same moment, which the timer can observe only if the event loop turns meanwhile.
        poll.callOnTimeout([&] { turnedDuringMail |= QFileInfo::exists(bin_ + "/arguments") && !sending.isReady(); });
        poll.start(20);
        QCoro::waitFor(sending);
        QVERIFY(turnedDuringMail); // the composer's answer is awaited, not waited for
        QCOMPARE(record.requests, QStringList());
    }
};

TOLVANE_TEST_MAIN(DiagnosticsTest)
#include "tst_Diagnostics.moc"
