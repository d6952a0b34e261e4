/*
 * Tests the status log through real model runs: each test drives an AppModel on a FakePlatform,
 * has a StatusLog write records at chosen moments, and reads the file back line by line as JSON.
 * One test skips the model and checks only how an ItemStatus is spelled as text. The tests share a
 * temporary directory and the status file in it, which must exist before anything is written. The
 * model works asynchronously, so a test waits for a phase or an item status before it writes a
 * record that should show it.
 */
#include "FakePlatform.h"
#include "Fixture.h"
#include "ModelFixture.h"
#include "StatusRecord.h"
#include "TestMain.h"
#include "automation/StatusLog.h"
#include "model/AppModel.h"
#include "platform/Settings.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using namespace Fixture;

namespace {

// Returns one element per record. A file that can't be opened and an empty file both give an empty
// list. Text whose last record lacks its line feed gives a single marker instead, so a
// half-written record can't pass for a whole one.
QList<QByteArray> lines(const fs::path &path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = file.readAll();
    if (!text.isEmpty() && !text.endsWith('\n'))
        return {"(no final line feed)"};
    QList<QByteArray> result = text.split('\n');
    // Splitting "a\nb\n" gives "a", "b" and an empty piece after the last line feed; that piece is
    // no record.
    result.removeLast();
    return result;
}

} // namespace

class StatusLogTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    fs::path root() const { return fs::path(dir.path().toStdString()); }
    fs::path statusFile() const { return root() / "status.jsonl"; }

private slots:
    // Qt Test runs this before every test function and every data row, so settings saved by one
    // can't reach the next.
    void init()
    {
        QVERIFY(dir.isValid());
        QSettings(QSettings::NativeFormat, QSettings::UserScope, "Tolvane", "Tolvane").clear();
        writeFile(statusFile(), {}); // the file the launch makes
    }
    void cleanup()
    {
        dir.remove();
        // A new directory each time, so root() and statusFile() name different paths from test to
        // test and nothing written earlier is found again.
        dir = QTemporaryDir();
    }

    // Pending, checking and removing carry no values and are written as bare words. The other
    // statuses add labelled values in parentheses, such as done(size: 123).
    void statusText_data()
    {
        QTest::addColumn<ItemStatus>("status");
        QTest::addColumn<QString>("text");
        QTest::newRow("pending") << ItemStatus::pending() << "pending";
        QTest::newRow("working") << ItemStatus::working(12) << "working(done: 12)";
        QTest::newRow("checking") << ItemStatus::checking() << "checking";
        QTest::newRow("removing") << ItemStatus::removing() << "removing";
        QTest::newRow("done") << ItemStatus::doneWith(123) << "done(size: 123)";
        QTest::newRow("failed") << ItemStatus::failed("Disk full. The folder was left in place.", false)
                                << "failed(message: \"Disk full. The folder was left in place.\", removalLeft: false)";
        QTest::newRow("removal left") << ItemStatus::failed(
            "Zipped, but couldn't remove the folder: /a/b: busy",
            true) << "failed(message: \"Zipped, but couldn't remove the folder: /a/b: busy\", removalLeft: true)";
        // The message's own quotes and line breaks cannot end it early.
        QTest::newRow("quotes in message") << ItemStatus::failed("\"x\\y\"\nz", false)
                                           << "failed(message: \"\\\"x\\\\y\\\"\\nz\", removalLeft: false)";
    }
    void statusText()
    {
        QFETCH(ItemStatus, status);
        QFETCH(QString, text);
        QCOMPARE(StatusLog::statusText(status), text);
    }

    // Runs two folders, one of which must fail, and writes one record before the run and one after
    // it. The first shows the untouched counters, the second the totals and the failure's text.
    void finishedRecordOfARunWithAFailure()
    {
        // Quotes, a backslash and a non-ASCII letter in the path survive the escaping.
        makeSidecar(root() / "Shoot one");
        const fs::path bad = makeSidecar(root() / "Shoot \"two\" \\ é");
        QVERIFY(::mkfifo((bad / "pipe").c_str(), 0600) == 0); // zip skips it, so the check fails
        Settings settings;
        FakePlatform platform(settings);
        AppModel model(platform);
        model.setAfterZip(AfterAction::keep);
        model.open(root());
        // The scan has to be over before the first record is written, or its phase and item count
        // would not be settled yet.
        QVERIFY(waitForPhase(model, AppModel::Phase::ready));
        const StatusLog log(statusFile());
        log.write(model, "scanned");
        model.run(model.remaining(), model.preferences());
        QVERIFY(waitForPhase(model, AppModel::Phase::finished));
        log.write(model, "finished");

        const QList<QByteArray> written = lines(statusFile());
        QCOMPARE(written.size(), 2);
        const QJsonObject scanned = parsedStatusRecord(written[0]);
        QVERIFY(!scanned.isEmpty());
        QCOMPARE(scanned["event"].toString(), "scanned");
        QCOMPARE(scanned["phase"].toString(), "ready");
        QCOMPARE(scanned["items"].toInteger(), 2);
        QCOMPARE(scanned["runCount"].toInteger(), 0);
        QCOMPARE(scanned["progress"].toDouble(), 0.0);
        // Failures and items in work are left out while there are none, not written as empty
        // values.
        QVERIFY(!scanned.contains("failures"));
        QVERIFY(!scanned.contains("active"));

        const QJsonObject finished = parsedStatusRecord(written[1]);
        QVERIFY(!finished.isEmpty());
        // QJsonObject::keys() returns its keys sorted, so the expected list is sorted too.
        // Comparing whole lists catches an extra key as well as a missing one.
        QStringList expectedKeys = QStringList(statusRecordKeys) << "failures";
        expectedKeys.sort();
        QCOMPARE(finished.keys(), expectedKeys);
        QCOMPARE(finished["event"].toString(), "finished");
        QCOMPARE(finished["phase"].toString(), "finished");
        QCOMPARE(finished["mode"].toString(), "zip");
        QCOMPARE(finished["cancelled"].toBool(), false);
        QCOMPARE(finished["items"].toInteger(), 2);
        QCOMPARE(finished["done"].toInteger(), 1);
        QCOMPARE(finished["failed"].toInteger(), 1);
        QCOMPARE(finished["runCount"].toInteger(), 2);
        // A failed item counts as finished: one done and one failed make 2 of 2, and progress
        // reaches 1.0 despite the failure.
        QCOMPARE(finished["runFinished"].toInteger(), 2);
        QCOMPARE(finished["bytesTotal"].toInteger(), model.runner().bytesTotal());
        QCOMPARE(finished["bytesDone"].toInteger(), model.runner().bytesDone());
        QCOMPARE(finished["progress"].toDouble(), 1.0);
        // Each failure is the folder's path, a colon and the message the item failed with.
        QCOMPARE(finished["failures"].toArray(),
                 QJsonArray{QString::fromStdString(bad)
                            + ": 1 file isn't in the zip (e.g. pipe). The folder was left in place."});
        // Looks at the raw bytes, because parsing would undo the escaping. Quotes and backslashes
        // get a backslash in front, the slash is written as \/, and é stays as plain UTF-8.
        QVERIFY(written[1].contains("Shoot \\\"two\\\" \\\\ é\\/CaptureOne: "));

        const QString time = finished["time"].toString();
        // UTC to the second with a closing Z, with no fraction and no offset.
        QVERIFY2(QRegularExpression("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ$").match(time).hasMatch(),
                 qPrintable(time));
        const QDateTime writtenAt = QDateTime::fromString(time, Qt::ISODate);
        // The minute of leeway covers a slow machine but still catches local time written as UTC
        // wherever the two differ.
        QVERIFY(qAbs(writtenAt.secsTo(QDateTime::currentDateTimeUtc())) < 60);
    }

    // Two at once: the first in work fills the single fields, the list names both.
    void itemsInWorkDuringARun()
    {
        for (const char *name : {"A", "B"})
            makeSidecar(root() / name);
        Settings settings;
        FakePlatform platform(settings);
        AppModel model(platform);
        model.setAfterZip(AfterAction::keep);
        model.setMode(AppModel::Mode::zip);
        model.setJobs(JobCount{2});
        // Holds the items in their steps long enough for both to be seen checking at the same
        // moment.
        model.runner().setStepDelay(3s);
        model.open(root());
        QVERIFY(waitForPhase(model, AppModel::Phase::ready));
        // A copy in the model's order, taken before the run. The checks on the active item and on
        // the list below rely on that order.
        const auto items = model.items();
        model.run(items, model.preferences());
        // Both statuses must hold at once. The macro keeps the event loop running while it waits,
        // for at most 20 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(model.statusOf(items[0].path).is<ItemStatus::Checking>()
                                     && model.statusOf(items[1].path).is<ItemStatus::Checking>(),
                                 20000);
        const StatusLog log(statusFile());
        log.write(model, "running");
        model.cancel();
        // Written straight after cancel(), with no wait between, to catch the moment when the run
        // is cancelled but has not stopped.
        log.write(model, "cancel");
        QVERIFY(waitForPhase(model, AppModel::Phase::finished));

        const QList<QByteArray> written = lines(statusFile());
        QCOMPARE(written.size(), 2);
        const QJsonObject running = parsedStatusRecord(written[0]);
        QVERIFY(!running.isEmpty());
        QCOMPARE(running["phase"].toString(), "running");
        QCOMPARE(running["active"].toString(), QString::fromStdString(items[0].path));
        QCOMPARE(running["activeStatus"].toString(), "checking");
        QCOMPARE(running["activeItems"].toArray(),
                 (QJsonArray{QString::fromStdString(items[0].path), QString::fromStdString(items[1].path)}));
        // A missing key would read as 0 and pass the range check below, so its presence is checked
        // first.
        QVERIFY(running.contains("quietSeconds"));
        QVERIFY(running["quietSeconds"].toInteger() >= 0 && running["quietSeconds"].toInteger() <= 3);
        QVERIFY(!running.contains("secondsLeft")); // no estimate in a run's first 30 seconds
        QCOMPARE(running["cancelled"].toBool(), false);
        QCOMPARE(running["runCount"].toInteger(), 2);
        QCOMPARE(running["runFinished"].toInteger(), 0);
        const double progress = running["progress"].toDouble();
        QVERIFY(progress > 0 && progress < 1);
        // Rounding must change nothing: 0.457 stays 0.457, while 0.4567 would become 0.457 and
        // fail.
        QCOMPARE(progress, std::round(progress * 1000) / 1000); // three decimals at most

        const QJsonObject cancel = parsedStatusRecord(written[1]);
        QVERIFY(!cancel.isEmpty());
        QCOMPARE(cancel["cancelled"].toBool(), true);
        QCOMPARE(cancel["phase"].toString(), "running"); // until the run has stopped
    }

    // No folder is opened here, so the model is still idle with no items, yet a record can be
    // written.
    void unzipModeAndAMissingFile()
    {
        Settings settings;
        FakePlatform platform(settings);
        AppModel model(platform);
        model.setMode(AppModel::Mode::unzip);
        StatusLog(statusFile()).write(model, "scanned");
        // value(0) gives an empty array when nothing was written, where [0] would be out of range.
        const QJsonObject record = parsedStatusRecord(lines(statusFile()).value(0));
        QCOMPARE(record["mode"].toString(), "unzip");
        QCOMPARE(record["phase"].toString(), "idle");
        QCOMPARE(record["items"].toInteger(), 0);

        // Records only ever go into a file the launch made.
        const fs::path missing = root() / "missing.jsonl";
        StatusLog(missing).write(model, "scanned");
        QVERIFY(!fs::exists(missing));
        // The same holds one level up: a missing parent folder is not created either.
        StatusLog(root() / "no folder" / "s.jsonl").write(model, "scanned");
        QVERIFY(!fs::exists(root() / "no folder"));
    }
};

TOLVANE_TEST_MAIN(StatusLogTest)
#include "tst_StatusLog.moc"
