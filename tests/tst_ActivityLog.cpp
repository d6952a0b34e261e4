/*
 * Checks the activity log through the files it leaves behind, and the wording of durations in its
 * lines. Most tests make a log in a temporary folder, log some lines, call drain() and then read
 * the file back. Nothing may be read before drain(), since that is the point where the lines are
 * expected on disk. Some tests change settings of the whole process, such as the umask, the time
 * zone or the default locale, and put them back.
 */
#include "TestMain.h"
#include "Unprivileged.h"
#include "support/ActivityLog.h"
#include "support/Duration.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QThread>

#include <sys/stat.h>
#include <unistd.h>

using namespace std::chrono_literals;

class ActivityLogTest : public QObject {
    Q_OBJECT

    static QStringList lines(const QString &path)
    {
        // A file that can't be opened reads as no lines, so a test that expects lines fails on
        // their count. Empty lines are skipped, which also drops the empty piece after the final
        // line break.
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private slots:
    void sharedLogLivesInTheRuntimeFolderForABuildTreeBinary()
    {
        QCOMPARE(ActivityLog::shared().directory(), qEnvironmentVariable("XDG_RUNTIME_DIR") + "/Tolvane Logs");
        QCOMPARE(ActivityLog::shared().file(), qEnvironmentVariable("XDG_RUNTIME_DIR") + "/Tolvane Logs/Tolvane.log");
    }

    // In a shared temporary folder the log's folder may be someone else's,
    // or a link to somewhere else: nothing is written there.
    void aFolderNotOursTakesNoLines_data()
    {
        QTest::addColumn<bool>("link");
        QTest::newRow("a link to a folder of ours") << true;
        QTest::newRow("someone else's folder") << false;
    }
    void aFolderNotOursTakesNoLines()
    {
        QFETCH(bool, link);
        QTemporaryDir dir;
        const QString folder = dir.filePath("Tolvane Logs-1000");
        if (link) {
            QVERIFY(QDir().mkdir(dir.filePath("elsewhere")));
            QVERIFY(QFile::link(dir.filePath("elsewhere"), folder));
        } else {
            QVERIFY(QDir().mkdir(folder));
            // chown to another user needs root, so this row is skipped for an ordinary user; the
            // link row runs for both.
            if (::geteuid() != 0)
                QSKIP("only root can give a folder away");
            QVERIFY(::chown(QFile::encodeName(folder).constData(), 65534, 65534) == 0);
        }
        ActivityLog log(folder);
        log.log("Launched");
        log.drain();
        // A log that followed the link would have written into "elsewhere". In the row without a
        // link that folder doesn't exist, and the next check is the one that matters.
        QVERIFY(!QFile::exists(dir.filePath("elsewhere/Tolvane.log")));
        QVERIFY(!QFile::exists(folder + "/Tolvane.log"));
    }

    void firstLineCreatesTheFolderAndTheFile()
    {
        QTemporaryDir dir;
        ActivityLog log(dir.filePath("deep/Logs/Tolvane"));
        // Making the log object must not touch the disk: the folder, its missing parents included,
        // appears with the first line.
        QVERIFY(!QFile::exists(log.directory()));
        log.log("Launched");
        log.log(QString::fromUtf8("Found 2 · Zürich → done\nsecond physical line"));
        log.log(QString::fromUtf8("[1/1] /Photos/Day\r1\u2028\x1b[2J/CaptureOne: 3 files"));
        log.drain();
        const QStringList all = lines(log.file());
        QCOMPARE(all.size(), 3); // a line break in a name can't start an entry of its own
        static const QRegularExpression shape(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}(Z|[+-]\d{4})  Launched$)");
        QVERIFY2(shape.match(all[0]).hasMatch(), qPrintable(all[0]));
        QVERIFY(all[1].endsWith(QString::fromUtf8("  Found 2 · Zürich → done\\x0Asecond physical line")));
        QVERIFY2(all[2].endsWith("  [1/1] /Photos/Day\\x0D1\\u2028\\x1B[2J/CaptureOne: 3 files"), qPrintable(all[2]));
    }

    // The log holds full paths: its folder and file are the user's alone,
    // whatever the umask, also where an older version left them open.
    void privateToTheUser_data()
    {
        QTest::addColumn<bool>("folderThere");
        QTest::newRow("made by the log") << false;
        QTest::newRow("left open before") << true;
    }
    void privateToTheUser()
    {
        QFETCH(bool, folderThere);
        QTemporaryDir dir;
        const QString folder = dir.filePath("Tolvane Logs");
        // With a umask of 0 the system takes no permission bits away, so the modes found below are
        // the log's own doing. The guard puts the old mask back even when a check returns early.
        const mode_t mask = ::umask(0);
        const auto restore = qScopeGuard([mask] { ::umask(mask); });
        if (folderThere)
            QVERIFY(::mkdir(QFile::encodeName(folder).constData(), 0755) == 0);
        // In the second row the folder is already there with 0755, so the log has to tighten it;
        // passing a mode to mkdir would not be enough.
        ActivityLog log(folder);
        log.log("Launched");
        log.drain();
        const auto mode = [](const QString &path) {
            struct stat info {};
            ::stat(QFile::encodeName(path).constData(), &info);
            return info.st_mode & 07777;
        };
        QCOMPARE(mode(folder), mode_t(0700));
        QCOMPARE(mode(log.file()), mode_t(0600));
    }

    void timestampUsesTheZoneOffsetWithoutColon()
    {
        QTemporaryDir dir;
        // The C library keeps the zone it read earlier, so tzset() must follow each change of TZ,
        // here and when it is removed again.
        qputenv("TZ", "America/New_York");
        tzset();
        ActivityLog log(dir.path());
        log.log("x");
        log.drain();
        qunsetenv("TZ");
        tzset();
        const QString line = lines(log.file()).value(0);
        // The date and time with milliseconds, as in 2024-01-31T12:00:00.000, take 23 characters,
        // so the offset starts at index 23. New York has -0500 in winter and -0400 in summer, and
        // the test may run in either.
        QVERIFY2(line.mid(23, 5) == "-0500" || line.mid(23, 5) == "-0400", qPrintable(line));
    }

    void rotatesOnlyOnceTheFileIsPastTheThreshold()
    {
        QTemporaryDir dir;
        ActivityLog log(dir.path());
        {
            QFile file(log.file());
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Exactly the threshold, not a byte more. The first line must still go into this file
            // and push it past the limit; the second line is the one that finds it too large.
            file.write(QByteArray(ActivityLog::rotationSize, 'a'));
            QFile previous(log.previousFile());
            QVERIFY(previous.open(QIODevice::WriteOnly));
            previous.write("older generation\n");
        }
        log.log("lands in the full file"); // exactly at the threshold: no rotation
        log.drain();
        QVERIFY(QFileInfo(log.file()).size() > ActivityLog::rotationSize);
        QCOMPARE(lines(log.previousFile()), QStringList{"older generation"});

        log.log("starts a new file");
        log.drain();
        // Rotation replaced the older generation: the previous file now ends with the line that
        // overfilled the current one, and the current one starts over with a single line.
        QVERIFY(lines(log.previousFile()).last().endsWith("  lands in the full file"));
        QCOMPARE(lines(log.file()).size(), 1);
        QVERIFY(lines(log.file()).first().endsWith("  starts a new file"));
    }

    void unwritableFolderLosesLinesQuietly()
    {
        QTemporaryDir dir;
        Unprivileged::handOver(dir.path().toStdString());
        // The folder can be read and entered but not written, so making "Logs" in it fails. Root
        // would pass over these permissions, which is why the log runs through Unprivileged.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
        const std::string result = Unprivileged::run([&] {
            ActivityLog log(dir.filePath("Logs"));
            log.log("lost");
            log.drain();
            return std::string(QFile::exists(log.file()) ? "written" : "nothing");
        });
        QCOMPARE(result, std::string("nothing"));
    }

    void linesFromTwoThreadsStayWholeAndInOrder()
    {
        QTemporaryDir dir;
        ActivityLog log(dir.path());
        auto writer = [&](char name) {
            return QThread::create([&log, name] {
                // 200 equal letters make a line long enough for mixed writes to show, and the
                // number after them gives its place in its thread.
                for (int i = 0; i < 500; ++i)
                    log.log(QString(200, QLatin1Char(name)) + QString::number(i));
            });
        };
        std::unique_ptr<QThread> a(writer('a')), b(writer('b'));
        a->start();
        b->start();
        a->wait();
        b->wait();
        log.drain();
        const QStringList all = lines(log.file());
        QCOMPARE(all.size(), 1000);
        int nextA = 0, nextB = 0;
        for (const QString &line : all) {
            const QString text = line.mid(line.indexOf("  ") + 2);
            const QChar name = text.at(0);
            QCOMPARE(text.left(200), QString(200, name));
            // Order is promised within a thread, not between the two, so each letter has its own
            // counter. A lost, doubled or swapped line breaks the count at that point.
            QCOMPARE(text.mid(200).toInt(), name == 'a' ? nextA++ : nextB++);
        }
    }

    void durations_data()
    {
        QTest::addColumn<qint64>("nanoseconds");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        const qint64 s = 1'000'000'000;
        // Rounding differs by range: 2.56 s rounds to 2.6 and 9.96 s to 10.0, while 999.9 ms and
        // 59.9 s are cut to 999 ms and 59 s. From an hour on, seconds are dropped: 25 hours and 61
        // seconds read "25 hr 01 min".
        QTest::newRow("zero") << 0LL << "en_US"
                              << "0 ms";
        QTest::newRow("just under a second") << 999'900'000LL << "en_US"
                                             << "999 ms";
        QTest::newRow("one decimal") << 2'560'000'000LL << "en_US"
                                     << "2.6 s";
        QTest::newRow("comma locale") << 2'560'000'000LL << "de_DE"
                                      << "2,6 s";
        QTest::newRow("rounds up to ten") << 9'960'000'000LL << "en_US"
                                          << "10.0 s";
        QTest::newRow("truncated seconds") << 59'900'000'000LL << "en_US"
                                           << "59 s";
        QTest::newRow("a minute") << 60 * s << "en_US"
                                  << "1 min 00 s";
        QTest::newRow("under an hour") << 3599 * s << "en_US"
                                       << "59 min 59 s";
        QTest::newRow("an hour") << 3600 * s << "en_US"
                                 << "1 hr 00 min";
        QTest::newRow("no day unit") << (25 * 3600 + 61) * s << "en_US"
                                     << "25 hr 01 min";
    }
    void durations()
    {
        QFETCH(qint64, nanoseconds);
        QFETCH(QString, locale);
        QFETCH(QString, text);
        // logDescription() takes no locale, so the row's locale is set as the default one, which
        // decides between "2.6 s" and "2,6 s".
        QLocale::setDefault(QLocale(locale));
        QCOMPARE(Duration::logDescription(std::chrono::nanoseconds(nanoseconds)), text);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
};

TOLVANE_TEST_MAIN(ActivityLogTest)
#include "tst_ActivityLog.moc"
