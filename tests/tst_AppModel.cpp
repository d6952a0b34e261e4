/*
 * Drives the whole model against real folders and the real zip tools, with a fake platform for the
 * Trash, sounds and sleep. A typical test builds sidecar folders in a temporary directory, scans
 * them, starts a run and waits for the finished phase, then compares statuses, files on disk and
 * the lines added to the shared log. Work moves on through the event loop, so tests wait for
 * phases and use statusChanged to step in at an exact moment. The last tests check the sums, stall
 * lines and report texts on made-up items, mostly without touching files.
 */
#include "FakePlatform.h"
#include "Fixture.h"
#include "ModelFixture.h"
#include "TestClock.h"
#include "TestMain.h"
#include "TreeSnapshot.h"
#include "ZipDamage.h"
#include "model/AppModel.h"
#include "model/DryRunPlan.h"
#include "model/ItemStatuses.h"
#include "model/RunSums.h"
#include "model/StallWatch.h"
#include "platform/Settings.h"
#include "support/ActivityLog.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QUuid>

#include <fcntl.h>
#include <fstream>
#include <dirent.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <sys/xattr.h>

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using namespace Fixture;

class AppModelTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    fs::path root() const { return fs::path(dir.path().toStdString()); }

    // open() only starts a scan; its items can be read once the model is back in ready. Tests that
    // want to see the scan under way call open() themselves.
    static void scan(AppModel &model, const fs::path &folder)
    {
        model.open(folder);
        QVERIFY(waitForPhase(model, AppModel::Phase::ready));
    }

private slots:
    void init()
    {
        QVERIFY(dir.isValid());
        // The settings outlive a test, so what one test stored would otherwise be the next one's
        // starting point.
        QSettings(QSettings::NativeFormat, QSettings::UserScope, "Tolvane", "Tolvane").clear();
    }
    void cleanup()
    {
        dir.remove();
        // A new directory for each test and each data row: what a run left behind, or a handler
        // changed late, can't show up in the next scan.
        dir = QTemporaryDir();
    }

    void freshSettingsAndStoredAfterActions()
    {
        {
            Settings settings;
            FakePlatform platform(settings);
            AppModel model(platform);
            QCOMPARE(model.afterZip(), AfterAction::delete_);
            QCOMPARE(model.afterUnzip(), AfterAction::trash);
            QCOMPARE(model.mode(), AppModel::Mode::zip);
            QVERIFY(model.announces());
            QCOMPARE(model.phase(), AppModel::Phase::idle);
        }
        {
            Settings settings;
            // Stored texts are matched exactly: "Trash" with a capital is not a known action, so
            // the model falls back to the default, delete. The lower-case "delete" on the next
            // line is read, and differs from the default for unzipping, which is trash.
            settings.setText("afterZip", "Trash");
            settings.setText("afterUnzip", "delete");
            FakePlatform platform(settings);
            AppModel model(platform);
            QCOMPARE(model.afterZip(), AfterAction::delete_);
            QCOMPARE(model.afterUnzip(), AfterAction::delete_);
            model.setMode(AppModel::Mode::unzip);
            // setAfterRun() goes to the action of the current mode. In unzip mode it changes
            // afterUnzip and must leave afterZip alone.
            model.setAfterRun(AfterAction::keep);
            QCOMPARE(model.afterUnzip(), AfterAction::keep);
            QCOMPARE(model.afterZip(), AfterAction::delete_);
        }
        Settings reread;
        QCOMPARE(reread.text("afterUnzip"), QString("keep"));
        // The unknown text is still there: reading it as the default does not write the default
        // back. Only the setting that was changed is stored.
        QCOMPARE(reread.text("afterZip"), QString("Trash"));
    }

    void equalAssignmentsAreSilent()
    {
        Settings settings;
        FakePlatform platform(settings);
        AppModel model(platform);
        QSignalSpy modeSpy(&model, &AppModel::modeChanged);
        model.setMode(AppModel::Mode::zip);
        QCOMPARE(modeSpy.count(), 0);
        model.setMode(AppModel::Mode::unzip);
        QCOMPARE(modeSpy.count(), 1);
        QSignalSpy afterSpy(&model, &AppModel::afterZipChanged);
        // delete is already in force as the default, so no signal is due. The setting had no
        // stored value yet, though, and choosing it explicitly must store it.
        model.setAfterZip(AfterAction::delete_);
        QCOMPARE(afterSpy.count(), 0);
        QCOMPARE(settings.text("afterZip"), QString("delete")); // still written
    }

    void scanLogsWhatItFoundAndOpeningAZipSwitchesMode()
    {
        Settings settings;
        FakePlatform platform(settings);
        AppModel model(platform);
        // The log is shared by the tests in this process, so each one notes its size first and
        // later reads only what was added after that point.
        const qint64 start = logSize();
        scan(model, root());
        QVERIFY(model.items().empty());
        const QStringList lines = logLinesSince(start);
        QCOMPARE(lines.value(0), "Scanning " + dir.path());
        QVERIFY2(
            lines.value(1).startsWith("Found 0 CaptureOne folders (0 files, Zero KB) and 0 CaptureOne.zip files in "),
            qPrintable(lines.value(1)));

        const fs::path folder = makeSidecar(root() / "Shoot");
        // zipSidecar() returns the error text, so an empty string means the zip was made.
        QCOMPARE(zipSidecar(folder.parent_path()), std::string());
        scan(model, folder.parent_path() / "CaptureOne.zip");
        QCOMPARE(model.mode(), AppModel::Mode::unzip);
        QCOMPARE(model.items().size(), size_t(1));

        scan(model, root()); // a folder leaves unzip mode alone
        QCOMPARE(model.mode(), AppModel::Mode::unzip);
        // The spy is made after the scan, so it counts only what the mode change causes. In ready
        // the model already holds what it found, folders and zips, and needs only to show the
        // other kind.
        QSignalSpy scanSpy(&model, &AppModel::scannedChanged);
        model.setMode(AppModel::Mode::zip); // in ready: no rescan
        QCOMPARE(model.phase(), AppModel::Phase::ready);
        QCOMPARE(scanSpy.count(), 0);
        QCOMPARE(model.items().size(), size_t(1));
    }

    // What the walk passed over comes and goes with the scan's items.
    void passedOverComesWithTheScan()
    {
        Settings settings;
        FakePlatform platform(settings);
        AppModel model(platform);
        makeSidecar(root() / "Shoot");
        // The link's target is relative to the folder the link is in, so it leads to the real
        // "Shoot". Followed, it would give the same sidecar folder a second time; the walk must
        // name it as passed over and report one item.
        fs::create_directory_symlink("Shoot", root() / "Linked");
        scan(model, root());
        QCOMPARE(model.items().size(), size_t(1));
        QCOMPARE(model.passedOver(),
                 (std::vector<Scanner::PassedOver>{{root() / "Linked", Scanner::PassedOver::Why::link}}));
        QCOMPARE(model.unreadableCount(), 0);
        // With the link gone, a second scan must start from an empty list rather than add to the
        // old one.
        fs::remove(root() / "Linked");
        scan(model, root());
        QVERIFY(model.passedOver().empty());
    }

    // The chosen folder itself, not there or unreadable, is the model's to
    // tell; a folder beneath it that can't be read is not.
    void rootErrorComesWithTheScan()
    {
        Settings settings;
        FakePlatform platform(settings);
        AppModel model(platform);
        const qint64 start = logSize();
        scan(model, root() / "No Such Folder");
        QCOMPARE(model.rootError(), std::optional<int>(ENOENT));
        QVERIFY(model.items().empty());
        QCOMPARE(logLinesSince(start).value(1),
                 "Couldn't read " + dir.path() + "/No Such Folder: No such file or directory");

        // makeSidecar() creates the missing folder as well, so the same root can now be read.
        // rescan() must clear the earlier error, not only find the item.
        makeSidecar(root() / "No Such Folder");
        model.rescan();
        QVERIFY(waitForPhase(model, AppModel::Phase::ready));
        QCOMPARE(model.rootError(), std::nullopt);
        QCOMPARE(model.items().size(), size_t(1));
    }

    // Every folder the walk lists, those inside a CaptureOne folder too; a
    // new scan counts from nothing.
    void aScanCountsTheFoldersItLooksIn()
    {
        makeSidecar(root() / "Shoot");
        fs::create_directories(root() / "2024" / "May" / "Day 1");
        // Starts at 1 for the root, which the recursive iterator does not return. The loop then
        // adds each folder beneath it, so the expected number comes from the disk and not from
        // knowing what makeSidecar() creates.
        std::int64_t folders = 1;
        for (const fs::directory_entry &entry : fs::recursive_directory_iterator(root()))
            folders += entry.is_directory();
        Settings settings;
        FakePlatform platform(settings);
        AppModel model(platform);
        QSignalSpy counts(&model, &AppModel::foldersLookedInChanged);
        scan(model, root());
        QCOMPARE(model.foldersLookedIn(), folders);
        QVERIFY(!counts.isEmpty());

        // Takes away three folders: 2024, May and Day 1.
        fs::remove_all(root() / "2024");
        model.rescan();
        // Checked before the event loop runs again: the count goes back to zero as the rescan
        // starts, not with its first report.
        QCOMPARE(model.foldersLookedIn(), 0);
        QVERIFY(waitForPhase(model, AppModel::Phase::ready));
        QCOMPARE(model.foldersLookedIn(), folders - 3);
    }

    void cancelledScanDropsItsLateResult()
    {
        // 300 sessions of 20 files give the walk enough to do that it should still be busy when
        // cancel() comes right after open().
        for (int i = 0; i < 300; ++i)
            makeSidecar(root() / ("s" + std::to_string(i)), 20);
        Settings settings;
        FakePlatform platform(settings);
        AppModel model(platform);
        const qint64 start = logSize();
        model.open(root());
        QCOMPARE(model.phase(), AppModel::Phase::scanning);
        model.cancel();
        QCOMPARE(model.phase(), AppModel::Phase::idle);
        QVERIFY(!model.root());
        // Leaves time for the walk to end and its result to arrive through the event loop. The
        // model must drop it: the phase stays idle, nothing is listed, and no "Found" line reaches
        // the log.
        QTest::qWait(1500);
        QCOMPARE(model.phase(), AppModel::Phase::idle);
        QVERIFY(model.scanned().empty());
        const QStringList lines = logLinesSince(start);
        QVERIFY(lines.contains("Scan cancelled"));
        for (const QString &line : lines)
            QVERIFY2(!line.startsWith("Found"), qPrintable(line));
    }

    void runOfThreeWithOneFailure()
    {
        makeSidecar(root() / "A");
        const fs::path bad = makeSidecar(root() / "B");
        makeSidecar(root() / "C");
        // zip skips a FIFO, so the check finds it missing.
        QVERIFY(::mkfifo((bad / "pipe").c_str(), 0600) == 0);
        Settings settings;
        FakePlatform platform(settings);
        AppModel model(platform);
        model.setAfterZip(AfterAction::trash);
        scan(model, root());
        QCOMPARE(model.items().size(), size_t(3));
        const qint64 start = logSize();
        model.run(model.remaining(), model.preferences());
        QCOMPARE(model.phase(), AppModel::Phase::running);
        // The flag is stored as the run starts and cleared by its end. One that is still set at
        // the next start therefore tells of a run that never got to finish.
        QCOMPARE(settings.boolean("runInProgress"), true);
        QVERIFY(waitForPhase(model, AppModel::Phase::finished));
        QCOMPARE(settings.boolean("runInProgress"), false);
        // A failed item counts as finished, since the run is through with it, but it also stays
        // among the remaining ones: 3 finished, 1 failed, 1 remaining.
        QCOMPARE(model.runner().finishedCount(), size_t(3));
        QCOMPARE(model.failed().size(), size_t(1));
        QCOMPARE(model.remaining().size(), size_t(1));
        QVERIFY(fs::exists(bad));
        QVERIFY(!fs::exists(root() / "A/CaptureOne"));
        QVERIFY(fs::exists(root() / "A/CaptureOne.zip"));
        const ItemStatus badStatus = model.statusOf(bad);
        const auto *failure = badStatus.as<ItemStatus::Failed>();
        QVERIFY(failure);
        QCOMPARE(failure->message, "1 file isn't in the zip (e.g. pipe). The folder was left in place.");
        // The failure came at the check, before any removal was tried, so what is left to do is
        // more than the removal.
        QVERIFY(!failure->removalLeft);

        const QStringList lines = logLinesSince(start);
        QVERIFY2(lines.value(0).startsWith("Zipping 3 folders, ")
                     && lines.value(0).contains(", then move originals to trash"),
                 qPrintable(lines.value(0)));
        QCOMPARE(lines.value(1), "[1/3] " + dir.path() + "/A/CaptureOne: 3 files, 303 bytes");
        QVERIFY(lines.value(2).startsWith("  Zipped in "));
        QVERIFY(lines.value(3).startsWith("  Checked in "));
        QVERIFY(lines.value(4).startsWith("  Moved to Trash in "));
        QVERIFY(lines.value(5).startsWith("  Checked again in "));
        QVERIFY(lines.value(6).startsWith("  Done: ") && lines.value(6).endsWith(" zip"));
        // The failure is looked up by its text instead of its position, and there must be exactly
        // one.
        const QStringList failures = lines.filter("  FAILED checking after ");
        QCOMPARE(failures.size(), 1);
        QVERIFY(failures[0].endsWith(": " + failure->message));
        QVERIFY2(lines.last().startsWith("Finished: 2 zipped, 1 failed, 0 left, in "), qPrintable(lines.last()));
        QVERIFY(model.report().contains("✗ " + QString::fromStdString(bad) + ": 1 file isn't in the zip"));
    }

    // A check after a zip run scans again and proves the zips, one damaged:
    // log blocks in item order, the damage as the item's failure, the sums,
    // and nothing on disk changed, a leftover of an interrupted run included.
    void checkAfterARun()
    {
        // Two zips made beforehand, one of them damaged, and a folder that the zip run below turns
        // into the third. In zip mode the run has only C to work on.
        ZipDamage::makeZip(root() / "A", ZipDamage::Kind::none);
        ZipDamage::makeZip(root() / "B", ZipDamage::Kind::flippedByte);
        makeSidecar(root() / "C");
        Settings settings;
        FakePlatform platform(settings);
        AppModel model(platform);
        model.setAfterZip(AfterAction::keep);
        scan(model, root());
        model.run(model.remaining(), model.preferences());
        QVERIFY(waitForPhase(model, AppModel::Phase::finished));
        // Named like the work folder of an interrupted unzip. A zipping run would clear such a
        // leftover away, but a check must not change anything, so it is created before the
        // snapshot is taken.
        fs::create_directory(root() / "A/.CaptureOne-unzip-0D1F4E0B-7F4C-4A0E-9C53-5F6A2B8C9D10");
        const Snapshot before = snapshot(root());
        const qint64 start = logSize();

        model.checkZips(model.preferences());
        // checkZips() scans first, to find the zip just made for C, and goes on to the run by
        // itself. That is why the phases are waited for one after the other: scanning, running,
        // finished.
        QCOMPARE(model.phase(), AppModel::Phase::scanning);
        QVERIFY(waitForPhase(model, AppModel::Phase::running));
        QVERIFY(waitForPhase(model, AppModel::Phase::finished));
        QCOMPARE(model.mode(), AppModel::Mode::check);
        QCOMPARE(model.items().size(), size_t(3));
        QVERIFY(model.statusOf(root() / "A/CaptureOne.zip").is<ItemStatus::Done>());
        QVERIFY(model.statusOf(root() / "C/CaptureOne.zip").is<ItemStatus::Done>());
        const auto *damaged = model.statusOf(root() / "B/CaptureOne.zip").as<ItemStatus::Failed>();
        QVERIFY(damaged);
        QCOMPARE(damaged->message, "CRC error in CaptureOne/Cache/Proxies/IMG_0412.cop.");
        const RunTally tally = model.tally();
        QCOMPARE(tally.done, 2);
        QCOMPARE(tally.failed, 1);
        // The failed item counts with the size of its contents: 20,000 random bytes and the 8 of
        // "settings".
        QCOMPARE(tally.failedBytes, 20'008);
        COMPARE_SNAPSHOTS(snapshot(root()), before);

        const QStringList lines = logLinesSince(start);
        const QList<QStringList> blocks = logBlocks(lines);
        QCOMPARE(blocks.size(), 3);
        QCOMPARE(blocks[0].value(0), "[1/3] " + dir.path() + "/A/CaptureOne.zip: 2 files, 20 KB");
        QVERIFY2(blocks[0].value(1).startsWith("  Checked in "), qPrintable(blocks[0].join('\n')));
        QVERIFY2(blocks[0].value(2).startsWith("  Done: ") && blocks[0].value(2).endsWith(" zip"),
                 qPrintable(blocks[0].join('\n')));
        QVERIFY(blocks[1].value(0).startsWith("[2/3] " + dir.path() + "/B/CaptureOne.zip"));
        QVERIFY2(blocks[1].value(1).startsWith("  FAILED checking after ")
                     && blocks[1].value(1).endsWith(": " + damaged->message),
                 qPrintable(blocks[1].join('\n')));
        // A failed item's block ends with the failure: its heading and one FAILED line, with no
        // "Done" after it.
        QCOMPARE(blocks[1].size(), 2);
        QVERIFY2(lines.filter(QRegularExpression("^Checking 3 zips, 40 KB[,.] ")).size() == 1,
                 qPrintable(lines.join('\n')));
        QVERIFY2(lines.last().startsWith("Finished: 2 sound, 1 failed, 0 left, in "), qPrintable(lines.last()));
    }

    // A dry run's plan, in the order a run takes its steps: an item left
    // alone is only named, and nothing is changed.
    void dryRunPlan()
    {
        const fs::path taken = makeSidecar(root() / "A");
        const fs::path recent = makeSidecar(root() / "B");
        Settings settings;
        FakePlatform platform(settings);
        AppModel model(platform);
        scan(model, root());
        // Stands in for the rule that leaves freshly changed folders alone, so the test does not
        // depend on file times.
        const auto isRecent = [&](const SidecarItem &item) { return item.path == recent; };
        const DryRunPlan plan = DryRunPlan::of(model, platform, AfterAction::trash, isRecent);
        using Action = DryRunPlan::Action;
        std::vector<std::pair<Action, fs::path>> steps;
        for (const DryRunPlan::Step &step : plan.steps)
            steps.emplace_back(step.action, step.path);
        // The work and the removal are separate steps for A. B appears once, as left alone, and
        // does not enter the item count or the bytes.
        const std::vector<std::pair<Action, fs::path>> expected{
            {Action::work, taken}, {Action::trash, taken}, {Action::leave, recent}};
        QVERIFY(steps == expected);
        QCOMPARE(plan.items, qint64(1));
        QCOMPARE(plan.recent, qint64(1));
        QCOMPARE(plan.wouldFail, qint64(0));
        QCOMPARE(plan.bytes, model.items().front().byteSize);
        // Planning sets no status: both folders are still to be done, and no zip exists.
        QCOMPARE(model.remaining().size(), size_t(2));
        QVERIFY(fs::exists(taken) && !fs::exists(root() / "A/CaptureOne.zip"));

        // The Trash is asked as the run will ask it: one that won't take
        // the folder fails the item, and keeping it asks nothing.
        platform.refuseTrash(taken);
        // The plan puts the question to the platform, so the refusal shows before anything is
        // zipped. The step that would fail then stands in place of the work step.
        const DryRunPlan refused = DryRunPlan::of(model, platform, AfterAction::trash, isRecent);
        QCOMPARE(refused.wouldFail, qint64(1));
        QCOMPARE(refused.steps.front().action, Action::wouldFail);
        QCOMPARE(refused.steps.front().why, "can't move it to the Trash: no trash takes it on this volume");
        QCOMPARE(DryRunPlan::of(model, platform, AfterAction::keep, isRecent).wouldFail, qint64(0));
    }

    // Two in work when Cancel comes: both stop, each keeps its folder and
    // leaves nothing behind, and the third is never begun.
    void cancelWithTwoInWork()
    {
        std::vector<fs::path> folders;
        for (const char *name : {"A", "B", "C"})
            folders.push_back(makeSidecar(root() / name));
        Settings settings;
        FakePlatform platform(settings);
        AppModel model(platform);
        model.setAfterZip(AfterAction::delete_);
        model.setJobs(JobCount{2});
        // The delay holds an item in its checking step. Without it these small folders could be
        // done before the test sees both of them there.
        model.runner().setStepDelay(3s);
        scan(model, root());
        const auto items = model.items();
        const qint64 start = logSize();
        model.run(items, model.preferences());
        // Waits for the exact state the test is about: A and B in work, both at the check, and C
        // not begun. Cancelling earlier or later would exercise other steps.
        QTRY_VERIFY_WITH_TIMEOUT(model.runner().inWork() == (std::vector{items[0].path, items[1].path})
                                     && model.statusOf(items[0].path).is<ItemStatus::Checking>()
                                     && model.statusOf(items[1].path).is<ItemStatus::Checking>(),
                                 20000);
        model.cancel();
        QVERIFY(waitForPhase(model, AppModel::Phase::finished));
        QVERIFY(model.runner().inWork().empty());
        QCOMPARE(model.runner().finishedCount(), size_t(0));
        for (const fs::path &folder : folders) {
            QVERIFY(fs::exists(folder / "Cache/f0.cot"));
            // The zip gets its final name only after its check, so a cancel during the check must
            // leave no CaptureOne.zip and no scratch file of the zip tool.
            QVERIFY(!fs::exists(folder.parent_path() / "CaptureOne.zip"));
            QCOMPARE(zipScratchFiles(folder.parent_path()), std::vector<std::string>());
            for (const fs::directory_entry &entry : fs::directory_iterator(folder.parent_path()))
                QCOMPARE(entry.path().filename(), "CaptureOne");
        }
        const QList<QStringList> blocks = logBlocks(logLinesSince(start));
        // Blocks are written for items that were begun. C never was, so there are two, while the
        // headings still count to three.
        QCOMPARE(blocks.size(), 2);
        for (int i : {0, 1}) {
            QVERIFY(blocks[i].first().startsWith(QString("[%1/3] ").arg(i + 1)));
            QCOMPARE(blocks[i].last(), "  Stopped by cancel while checking, nothing changed");
        }
    }

    void cancelDuringTheSecondOfThree()
    {
        for (const char *name : {"A", "B", "C"})
            makeSidecar(root() / name);
        Settings settings;
        FakePlatform platform(settings);
        AppModel model(platform);
        model.setAfterZip(AfterAction::keep);
        // One job at a time makes the order certain: when B is at its check, A is done and C has
        // not started.
        model.setJobs(JobCount{1});
        model.runner().setStepDelay(3s);
        scan(model, root());
        const auto items = model.items();
        const qint64 start = logSize();
        model.run(items, model.preferences());
        QTRY_VERIFY_WITH_TIMEOUT(model.runner().inWork() == std::vector{items[1].path}
                                     && model.statusOf(items[1].path).is<ItemStatus::Checking>(),
                                 20000);
        model.cancel();
        QVERIFY(waitForPhase(model, AppModel::Phase::finished));
        QVERIFY(model.runner().wasCancelled());
        QVERIFY(model.statusOf(items[0].path).is<ItemStatus::Done>());
        // The interrupted item goes back to pending, since nothing of it was kept. The third has
        // no status entry at all, and both count as remaining.
        QVERIFY(model.statusOf(items[1].path).is<ItemStatus::Pending>());
        QVERIFY(!model.status().count(items[2].path));
        QCOMPARE(model.remaining().size(), size_t(2));
        QCOMPARE(model.runner().finishedCount(), size_t(1));
        const QStringList lines = logLinesSince(start);
        QVERIFY(lines.contains("Cancel requested"));
        QVERIFY(lines.contains("  Stopped by cancel while checking, nothing changed"));
        QVERIFY2(lines.last().startsWith("Cancelled: 1 zipped, 0 failed, 2 left, in "), qPrintable(lines.last()));
        QVERIFY(fs::exists(items[1].path)); // the source is untouched
    }

    void failedTrashLeavesARemovalRetry_data()
    {
        QTest::addColumn<AppModel::Mode>("mode");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("retryStep"); // the retry's first step line
        QTest::addColumn<QString>("redone"); // a step the retry must not repeat
        // The steps of the retry differ. For a zip the existing archive is checked before the
        // folder may go, so that line comes first; for an unzip the first step line is already the
        // move to the Trash.
        QTest::newRow("zip") << AppModel::Mode::zip << "Zipped, but couldn't remove the folder: "
                             << "  Existing zip checked in "
                             << "Zipped in";
        QTest::newRow("unzip") << AppModel::Mode::unzip << "Unzipped, but couldn't remove the zip: "
                               << "  Moved to Trash in "
                               << "Unzipped";
    }
    void failedTrashLeavesARemovalRetry()
    {
        QFETCH(AppModel::Mode, mode);
        QFETCH(QString, failure);
        QFETCH(QString, retryStep);
        QFETCH(QString, redone);
        const fs::path folder = makeSidecar(root() / "Shoot");
        // For unzipping, the source is the zip and the folder must be gone, so that the folder
        // found at the end can only have come out of the zip.
        if (mode == AppModel::Mode::unzip) {
            QCOMPARE(zipSidecar(folder.parent_path()), std::string());
            fs::remove_all(folder);
        }
        const fs::path source = mode == AppModel::Mode::zip ? folder : folder.parent_path() / "CaptureOne.zip";
        Settings settings;
        FakePlatform platform(settings);
        platform.refuseTrash(source);
        AppModel model(platform);
        model.setMode(mode);
        model.setAfterRun(AfterAction::trash);
        scan(model, root());
        model.run(model.remaining(), model.preferences());
        QVERIFY(waitForPhase(model, AppModel::Phase::finished));
        const ItemStatus status = model.statusOf(source);
        const auto *failed = status.as<ItemStatus::Failed>();
        QVERIFY(failed);
        // This flag separates "the result is there but the source would not go" from other
        // failures. It is what makes the next run of the item a removal retry.
        QVERIFY(failed->removalLeft);
        QCOMPARE(failed->message, failure + QString::fromStdString(source) + ": Permission denied");
        QVERIFY(fs::exists(source));
        // Holds in both modes: when zipping, the folder is the source that was refused; when
        // unzipping, it is the restored result, which stays although the zip could not be removed.
        QVERIFY(fs::exists(folder / "Cache/f0.cot"));

        // The result is in place: the retry only checks it and removes the source.
        platform.acceptTrash(source);
        const qint64 start = logSize();
        model.run(model.failed(), model.preferences());
        QVERIFY(waitForPhase(model, AppModel::Phase::finished));
        QVERIFY(model.statusOf(source).is<ItemStatus::Done>());
        QVERIFY(!fs::exists(source));
        // The source went through the platform's Trash exactly once. Deleting it directly would
        // also make it vanish from the path, but would leave this list empty.
        QCOMPARE(platform.trashed(), std::vector<fs::path>{source});
        const QStringList lines = logLinesSince(start);
        QVERIFY2(lines.value(2).startsWith(retryStep), qPrintable(lines.join('\n')));
        if (mode == AppModel::Mode::zip) // the folder is compared with the zip again once taken from its path
            QVERIFY2(lines.value(4).startsWith("  Checked again in "), qPrintable(lines.join('\n')));
        // The result must not be made a second time, so no line of the original step may turn up
        // in the retry's log.
        QVERIFY(lines.filter(redone).isEmpty());
    }

    // A zip made on a Mac holds Finder tags, comments and resource forks
    // (__MACOSX) that unzipping leaves out: they are nowhere else, so with
    // delete chosen the zip goes to the Trash instead, and where no Trash
    // takes it, it stays, also through the removal's retry.
    void zipWithMacEntriesIsNeverDeleted()
    {
        const fs::path folder = makeSidecar(root() / "Shoot");
        QCOMPARE(zipSidecarAsAMacDoes(folder.parent_path()), std::string());
        fs::remove_all(folder);
        const fs::path zip = folder.parent_path() / "CaptureOne.zip";
        Settings settings;
        FakePlatform platform(settings);
        // Delete is chosen, yet the refusal of the Trash matters here, because a zip with Mac
        // entries is sent there in any case.
        platform.refuseTrash(zip);
        AppModel model(platform);
        model.setMode(AppModel::Mode::unzip);
        model.setAfterRun(AfterAction::delete_);
        scan(model, root());
        model.run(model.remaining(), model.preferences());
        QVERIFY(waitForPhase(model, AppModel::Phase::finished));
        const ItemStatus status = model.statusOf(zip);
        const auto *failed = status.as<ItemStatus::Failed>();
        QVERIFY(failed);
        QVERIFY(failed->removalLeft);
        QCOMPARE(failed->message, "Unzipped, but couldn't remove the zip: CaptureOne.zip holds Mac entries "
                                  "(__MACOSX) that weren't restored and couldn't be moved to the Trash ("
                                      + QString::fromStdString(zip) + ": Permission denied), so it was kept.");
        QVERIFY(fs::exists(zip));
        QVERIFY(fs::exists(folder / "Cache/f0.cot"));
        // The Mac entries are left out of the restored session, which is why the zip is their last
        // copy.
        QVERIFY(!fs::exists(root() / "Shoot/__MACOSX"));

        platform.acceptTrash(zip);
        const qint64 start = logSize();
        model.run(model.failed(), model.preferences());
        QVERIFY(waitForPhase(model, AppModel::Phase::finished));
        QVERIFY(model.statusOf(zip).is<ItemStatus::Done>());
        // The retry must apply the same rule again. Had it followed the delete setting, the zip
        // would be gone from its path but missing from this list.
        QCOMPARE(platform.trashed(), std::vector<fs::path>{zip});
        const QStringList lines = logLinesSince(start);
        QVERIFY2(lines.value(2).startsWith("  Moved to Trash, not deleted: the zip holds __MACOSX entries (a Mac's "
                                           "Finder tags, comments, resource forks) that weren't restored in "),
                 qPrintable(lines.join('\n')));
    }

    void sourceThatVanishedBeforeItsRemovalIsDone()
    {
        const fs::path folder = makeSidecar(root() / "Shoot", 300);
        QProcess zip;
        zip.setWorkingDirectory(QString::fromStdString(folder.parent_path()));
        // 300 files stored without compression give unzip many entries to report, and so the
        // handler below a moment while the work is going on.
        zip.start("/usr/bin/zip", {"-qry", "-0", "CaptureOne.zip", "CaptureOne"});
        QVERIFY(zip.waitForFinished(60000));
        fs::remove_all(folder);
        const fs::path archive = folder.parent_path() / "CaptureOne.zip";
        Settings settings;
        FakePlatform platform(settings);
        AppModel model(platform);
        model.setMode(AppModel::Mode::unzip);
        model.setAfterUnzip(AfterAction::delete_);
        scan(model, root());
        // unzip has the zip open once it reports entries; the path can go.
        bool vanished = false;
        connect(&model, &AppModel::statusChanged, this, [&](const fs::path &) {
            const auto *working = model.statusOf(archive).as<ItemStatus::Working>();
            // Waits for the first reported entry, then takes the zip's name away. fs::remove()
            // returns true only when it removed something, so later signals do nothing and
            // "vanished" proves that the step was reached.
            if (working && working->done > 0 && fs::remove(archive))
                vanished = true;
        });
        const qint64 start = logSize();
        model.run(model.remaining(), model.preferences());
        QVERIFY(waitForPhase(model, AppModel::Phase::finished));
        QVERIFY(vanished);
        QCOMPARE(model.statusOf(archive), ItemStatus::doneWith(model.items().front().byteSize));
        QVERIFY(fs::exists(folder / "Cache/f299.cot"));
        const QStringList lines = logLinesSince(start);
        // A source that is already gone counts as removed: the removal step is logged as usual and
        // the item ends as done, not as failed.
        QVERIFY2(lines.value(3).startsWith("  Deleted in "), qPrintable(lines.join('\n')));
    }

    void damagedZipOnARemovalRetryIsZippedAgain()
    {
        const fs::path folder = makeSidecar(root() / "Shoot");
        Settings settings;
        FakePlatform platform(settings);
        AppModel model(platform);
        scan(model, root());
        const fs::path zip = folder.parent_path() / "CaptureOne.zip";
        // The file has the right name but is no zip, and the status set next claims that only the
        // removal was left. The run must believe the check and not the status, or the folder would
        // be removed with nothing to restore it from.
        writeFile(zip, "not a zip");
        model.statuses_.set(folder, ItemStatus::failed("Zipped, but couldn't remove the folder: x", true));
        model.setAfterZip(AfterAction::keep);
        const qint64 start = logSize();
        model.run(model.items(), model.preferences());
        QVERIFY(waitForPhase(model, AppModel::Phase::finished));
        QVERIFY(model.statusOf(folder).is<ItemStatus::Done>());
        const QStringList lines = logLinesSince(start);
        QVERIFY2(lines.value(2).startsWith("  Existing zip failed its check, zipping again: "),
                 qPrintable(lines.value(2)));
        QVERIFY(lines.value(3).startsWith("  Zipped in "));
        // Keep was chosen, so the folder stays even though the item came in as a removal retry.
        QVERIFY(fs::exists(folder));
    }

    // A removal retry takes the folder's record again: an attribute it
    // gained since, which the zip can't hold, keeps the folder unless the
    // person lets such attributes go. The zip is checked, never remade.
    void removalRetryMindsExtendedAttributes_data()
    {
        QTest::addColumn<bool>("drop");
        QTest::newRow("kept") << false;
        QTest::newRow("dropped when asked") << true;
    }
    void removalRetryMindsExtendedAttributes()
    {
        QFETCH(bool, drop);
        const fs::path folder = makeSidecar(root() / "Shoot");
        QCOMPARE(zipSidecar(folder.parent_path()), std::string());
        const fs::path zip = folder.parent_path() / "CaptureOne.zip";
        const std::string zipBefore = readFile(zip);
        Settings settings;
        FakePlatform platform(settings);
        AppModel model(platform);
        model.setAfterZip(AfterAction::delete_);
        model.setDropXattrs(drop);
        scan(model, root());
        model.statuses_.set(folder, ItemStatus::failed("Zipped, but couldn't remove the folder: x", true));
        // The attribute is added after the scan and after the zip was made, so neither knows of
        // it. The retry has to look at the folder again to notice.
        if (::setxattr((folder / "Cache/f1.cot").c_str(), "user.xdg.comment", "best", 4, 0) != 0)
            QSKIP("this volume keeps no user attributes");
        const qint64 start = logSize();
        model.run(model.items(), model.preferences());
        QVERIFY(waitForPhase(model, AppModel::Phase::finished));
        const QStringList lines = logLinesSince(start);
        // Compared byte for byte: neither row may rewrite the zip, whether the folder goes or
        // stays.
        QCOMPARE(readFile(zip), zipBefore);
        QVERIFY2(lines.filter("zipping again").isEmpty(), qPrintable(lines.join('\n')));
        if (drop) {
            QVERIFY(model.statusOf(folder).is<ItemStatus::Done>());
            QVERIFY(!fs::exists(folder));
            // Dropping the attribute is allowed here but not silent: the log names the file and
            // the attribute that the zip lacks.
            QCOMPARE(lines.filter("Not kept").join('\n'),
                     "  Not kept in the zip: the extended attributes of Cache/f1.cot (user.xdg.comment)");
        } else {
            const auto *failed = model.statusOf(folder).as<ItemStatus::Failed>();
            QVERIFY(failed);
            QCOMPARE(failed->message, "Cache/f1.cot has an extended attribute (user.xdg.comment) that a zip can't "
                                      "hold. The folder was left in place.");
            QVERIFY(fs::exists(folder / "Cache/f1.cot"));
        }
    }

    // A sync client or the photo editor writes to the folder between its
    // zipping and its removal: the folder, every byte of it, and the zip
    // stay, and the message says why. On a removal retry the existing zip
    // no longer matches, so the folder is zipped again with the change.
    void folderChangedBeforeItsRemoval_data()
    {
        QTest::addColumn<bool>("retry");
        QTest::addColumn<QString>("when"); // "step delay", "removal" (as it begins) or "before the run"
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        const QString differs = "The folder changed after zipping: 1 file differs from the zip (e.g. Cache/f0.cot). "
                                "The folder was left in place.";
        const QString added = "1 file isn't in the zip (e.g. Cache/new.cot). The folder was left in place.";
        // Gives 15 rows: five changes at each of two moments for a plain run, and the same five at
        // the removal alone for a retry. The one after the loops is the sixteenth.
        for (const bool retry : {false, true}) {
            for (const QString when : {"step delay", "removal"}) {
                if (retry && when == "step delay")
                    continue; // a retry that passes its check zips nothing, so has no delay
                const char *run = retry ? "removal retry" : "run";
                QTest::addRow("%s, appended to during the %s", run, qPrintable(when))
                    << retry << when << "append" << differs;
                QTest::addRow("%s, file added during the %s", run, qPrintable(when)) << retry << when << "add" << added;
                QTest::addRow("%s, same size, newer, during the %s", run, qPrintable(when))
                    << retry << when << "same size, newer" << differs;
                // Only the change time, to the nanosecond, tells this one.
                QTest::addRow("%s, same size, same time, during the %s", run, qPrintable(when))
                    << retry << when << "same size, same time" << differs;
                // In the zip, but the folder is not the one zipped.
                QTest::addRow("%s, file removed during the %s", run, qPrintable(when))
                    << retry << when << "remove" << differs;
            }
        }
        QTest::newRow("removal retry, appended to before the run") << true << "before the run"
                                                                   << "append" << differs;
    }
    void folderChangedBeforeItsRemoval()
    {
        QFETCH(bool, retry);
        QFETCH(QString, when);
        QFETCH(QString, change);
        QFETCH(QString, message);
        const fs::path folder = makeSidecar(root() / "Shoot");
        const fs::path zip = folder.parent_path() / "CaptureOne.zip";
        const fs::path file = folder / "Cache/f0.cot";
        Settings settings;
        FakePlatform platform(settings);
        AppModel model(platform);
        model.setAfterZip(AfterAction::delete_);
        scan(model, root());
        // A retry needs an earlier result, so the zip is made with the zip tool and the status is
        // set by hand to say that only the removal failed.
        if (retry) {
            QProcess tool;
            tool.setWorkingDirectory(QString::fromStdString(folder.parent_path()));
            tool.start("/usr/bin/zip", {"-qry", "CaptureOne.zip", "CaptureOne"});
            QVERIFY(tool.waitForFinished() && tool.exitCode() == 0);
            model.statuses_.set(folder, ItemStatus::failed("Zipped, but couldn't remove the folder: x", true));
        } else {
            model.runner().setStepDelay(when == "step delay" ? 500ms : 0ms);
        }
        std::string zipBefore;
        std::string changed; // the file's bytes after the change
        const auto makeChange = [&] {
            if (change == "append") {
                std::ofstream(file, std::ios::app) << "edited";
            } else if (change == "add") {
                writeFile(folder / "Cache/new.cot", "new");
            } else if (change == "remove") {
                fs::remove(file);
            } else {
                // The times are read before the rewrite, which would otherwise replace them. The
                // new content has the same number of bytes, so the size gives nothing away.
                struct stat status;
                ::stat(file.c_str(), &status);
                writeFile(file, std::string(fs::file_size(file), 'E'));
                const timespec newer{status.st_mtime + 5, 0};
                // The access time is left alone, and the modification time becomes either five
                // seconds newer or exactly what it was. The change time can't be set this way: the
                // system moves it on, and it is the one trace of the second kind of rewrite.
                const timespec times[2] = {{0, UTIME_OMIT}, change == "same size, newer" ? newer : status.st_mtim};
                ::utimensat(AT_FDCWD, file.c_str(), times, 0);
            }
            std::ifstream in(file, std::ios::binary);
            // Both files are read right after the change, for comparison at the end. For a removed
            // file this gives an empty string, and the same read at the end must give an empty
            // string again.
            changed.assign(std::istreambuf_iterator<char>(in), {});
            std::ifstream zipIn(zip, std::ios::binary);
            zipBefore.assign(std::istreambuf_iterator<char>(zipIn), {});
        };
        if (when == "before the run")
            makeChange();
        bool madeChange = when == "before the run";
        connect(&model, &AppModel::statusChanged, this, [&](const fs::path &path) {
            const ItemStatus status = model.statusOf(path);
            // A plain run shows Checking during its delay after zipping; a retry's Checking is the
            // look at the existing zip and does not count. For "removal" the moment is the first
            // Removing status.
            const bool atStep = when == "step delay" ? status.is<ItemStatus::Checking>() && !retry
                                                     : when == "removal" && status.is<ItemStatus::Removing>();
            if (atStep && !madeChange) {
                // Set before the change is made, as statusChanged can come several times for one
                // step and the change must happen once.
                madeChange = true;
                makeChange();
            }
        });
        const qint64 start = logSize();
        model.run(model.items(), model.preferences());
        QVERIFY(waitForPhase(model, AppModel::Phase::finished));
        QVERIFY(madeChange);
        const QStringList lines = logLinesSince(start);

        if (when == "before the run") {
            // A change made before the retry is no reason to fail: the old zip does not pass its
            // check, the folder is zipped again with the edit, and only then does it go.
            QVERIFY(model.statusOf(folder).is<ItemStatus::Done>());
            QCOMPARE(lines.value(2), "  Existing zip failed its check, zipping again: " + message);
            QVERIFY(!fs::exists(folder));
            QProcess unzip; // the edit went into the new zip
            unzip.start("/usr/bin/unzip", {"-p", QString::fromStdString(zip), "CaptureOne/Cache/f0.cot"});
            QVERIFY(unzip.waitForFinished());
            QCOMPARE(unzip.readAllStandardOutput().toStdString(), changed);
            return;
        }
        // The flag is false: the folder differs from what was zipped, so removing it is not all
        // that is left to do.
        QCOMPARE(model.statusOf(folder), ItemStatus::failed(message, false));
        // The zip's whole-second times can't tell a same-time rewrite: the
        // record made before zipping tells it, once the folder is taken.
        const bool onlyTheRecordTells = change == "same size, same time" || change == "remove";
        // Names the step that must notice. An append during the delay is found by the check, as
        // size or time differ from the zip; a rewrite with equal size and time, or a missing file,
        // is found during the removal. Changes made at the removal are found there in any case.
        const QString step = when == "removal" || onlyTheRecordTells ? "removing" : "checking";
        const QStringList failures = lines.filter("  FAILED " + step + " after ");
        QCOMPARE(failures.size(), 1);
        QVERIFY2(failures[0].endsWith(": " + message), qPrintable(failures[0]));
        QVERIFY(lines.filter(QRegularExpression("^  (Deleted|Moved to Trash) in ")).isEmpty());
        std::ifstream in(file, std::ios::binary);
        // The file holds what the change left in it, so putting the folder back neither lost the
        // edit nor brought back a removed file.
        QCOMPARE(std::string(std::istreambuf_iterator<char>(in), {}), changed);
        QVERIFY(fs::exists(folder / "Cache/f1.cot") && fs::exists(folder / "Cache/f2.cot"));
        QVERIFY(change != "add" || fs::exists(folder / "Cache/new.cot"));
        // Found at the check, the new zip never took the name; found later,
        // the zip stays as it was when the change was made.
        if (step == "checking" || when == "removal") {
            // In both cases the zip must be what it was when the change was made. For a plain run
            // stopped at the check both strings are empty, as no zip had taken the name by then.
            std::ifstream zipIn(zip, std::ios::binary);
            QCOMPARE(std::string(std::istreambuf_iterator<char>(zipIn), {}), zipBefore);
        }
    }

    // The folder leaves its path in one step before its last check, so a
    // file the photo editor saves to that path while the folder is being
    // deleted or trashed makes a new folder there and stays.
    void fileSavedDuringTheRemovalStays_data()
    {
        QTest::addColumn<AfterAction>("after");
        QTest::newRow("delete") << AfterAction::delete_;
        QTest::newRow("trash") << AfterAction::trash;
    }
    void fileSavedDuringTheRemovalStays()
    {
        QFETCH(AfterAction, after);
        const fs::path folder = makeSidecar(root() / "Shoot", 20000); // its removal takes a while
        Settings settings;
        FakePlatform platform(settings);
        AppModel model(platform);
        model.setAfterZip(after);
        scan(model, root());
        const qint64 start = logSize();
        bool saved = false;
        QTimer watch;
        connect(&watch, &QTimer::timeout, this, [&] {
            // The second check is logged once the folder has been taken from its path. Saving from
            // then on makes a new CaptureOne folder there; saving earlier would be a change to the
            // old one, which other tests cover.
            if (saved || logLinesSince(start).filter(QRegularExpression("^  Checked again in ")).isEmpty())
                return;
            writeFile(folder / "Cache/saved late.cot", "the editor's save");
            saved = true;
        });
        watch.start(1);
        model.run(model.items(), model.preferences());
        QVERIFY(waitForPhase(model, AppModel::Phase::finished));

        QVERIFY(saved);
        QVERIFY(model.statusOf(folder).is<ItemStatus::Done>());
        QCOMPARE(readFile(folder / "Cache/saved late.cot"), "the editor's save");
        // The folder at the path is the new one. Files of the old folder showing up here would
        // mean that it had not left its path as a whole.
        QVERIFY(!fs::exists(folder / "Cache/f0.cot"));
        QVERIFY(fs::exists(folder.parent_path() / "CaptureOne.zip"));
        for (const auto &entry : fs::directory_iterator(folder.parent_path())) // nothing of ours left beside
            QVERIFY2(!entry.path().filename().native().starts_with("."), entry.path().c_str());
        scan(model, root()); // the next scan finds the new folder
        QCOMPARE(model.items().size(), size_t(1));
    }

    // A program that holds a folder of the session (a terminal left in it, a
    // sync client) reaches it by its handle wherever it is moved. What it
    // changes once the removal began stays, and a subfolder it moves out,
    // leaving a link in its place, is not followed there.
    void changedAsTheRemovalGoes_data()
    {
        QTest::addColumn<bool>("swap"); // else a file is edited
        QTest::newRow("a file edited") << false;
        QTest::newRow("a subfolder moved out for a link") << true;
    }
    void changedAsTheRemovalGoes()
    {
        QFETCH(bool, swap);
        // 3,000 files in each of two subfolders make the removal last long enough for another
        // program to act in the middle of it.
        const fs::path folder = makeSidecar(root() / "Shoot", 3000);
        for (int i = 0; i < 3000; ++i)
            writeFile(folder / "Other" / ("f" + std::to_string(i) + ".cot"), "other " + std::to_string(i));
        const fs::path zip = folder.parent_path() / "CaptureOne.zip";
        // These handles are opened before the run because they stay with the directories when
        // these are moved. The removal takes the folder from its path, so its old name would no
        // longer lead there.
        const int parent = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const int cache = ::open((folder / "Cache").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const int events = ::inotify_init1(IN_CLOEXEC);
        // The first deletion reported by either watch tells which subfolder the removal has
        // entered. Like the handles, the watches follow the directories and not their paths.
        const int cacheWatch = ::inotify_add_watch(events, (folder / "Cache").c_str(), IN_DELETE);
        ::inotify_add_watch(events, (folder / "Other").c_str(), IN_DELETE);
        QVERIFY(parent >= 0 && cache >= 0 && cacheWatch >= 0);
        std::string acted; // the file edited, or the subfolder swapped
        std::thread program([&] {
            pollfd ready{events, POLLIN, 0};
            alignas(inotify_event) char buffer[4096];
            // Waits at most a minute for a deletion, so that the join below returns even when the
            // removal never starts. "acted" then stays empty and the test fails with its own
            // message.
            if (::poll(&ready, 1, 60000) != 1 || ::read(events, buffer, sizeof buffer) <= 0)
                return;
            const bool inCache = reinterpret_cast<const inotify_event *>(buffer)->wd == cacheWatch;
            if (swap) { // the one not yet entered
                // Takes the subfolder the removal has not reached, moves it out through the
                // parent's handle and puts a link to it in its place. A removal that followed the
                // link would empty a folder outside the session.
                acted = inCache ? "Other" : "Cache";
                ::renameat(parent, acted.c_str(), AT_FDCWD, (root() / "Moved out").c_str());
                ::symlinkat((root() / "Moved out").c_str(), parent, acted.c_str());
                return;
            }
            if (!inCache)
                return;
            // The last in the listing, which the removal comes to last.
            DIR *listing = ::fdopendir(::dup(cache));
            // The listing works on a duplicate because closedir() closes the handle it was given,
            // while the original is used again below. The loop keeps the last regular file that
            // readdir() returns.
            while (const dirent *entry = ::readdir(listing)) {
                if (entry->d_type == DT_REG)
                    acted = entry->d_name;
            }
            ::closedir(listing);
            const int file = ::openat(cache, acted.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
            // The edit counts only if all seven bytes were written; otherwise the name is cleared
            // and the check after the join reports it.
            if (::write(file, " edited", 7) != 7)
                acted.clear();
            ::close(file);
        });
        Settings settings;
        FakePlatform platform(settings);
        AppModel model(platform);
        model.setAfterZip(AfterAction::delete_);
        scan(model, root());
        model.run({model.items().front()}, model.preferences());
        QVERIFY(waitForPhase(model, AppModel::Phase::finished));
        // The thread writes "acted", so it must have ended before the string is read or the
        // handles it uses are closed.
        program.join();
        ::close(events);
        ::close(cache);
        ::close(parent);

        QVERIFY2(!acted.empty(), "the removal began before the program could act");
        const ItemStatus status = model.statusOf(folder);
        const auto *failed = status.as<ItemStatus::Failed>();
        QVERIFY(failed);
        // The zip was already complete when the removal began, so it stays whatever becomes of the
        // folder.
        QVERIFY(fs::exists(zip));
        if (swap) {
            // Not one of the 3,000 files may be missing from the folder that was moved out, which
            // shows that the link was not followed.
            QCOMPARE(std::distance(fs::directory_iterator(root() / "Moved out"), fs::directory_iterator()), 3000);
            return;
        }
        QVERIFY2(failed->message.contains("Cache/" + QString::fromStdString(acted)
                                          + " changed after the folder was "
                                            "checked."),
                 qPrintable(failed->message));
        bool kept = false;
        for (const auto &entry : fs::recursive_directory_iterator(folder.parent_path())) {
            if (entry.path().filename() == acted)
                kept = readFile(entry.path()).ends_with(" edited");
        }
        QVERIFY(kept);
    }

    // Names are bytes: two that differ only in Unicode form, or in a byte
    // that is not UTF-8, are two files, zipped with the folder deleted and
    // restored with the zip deleted, byte for byte.
    void nameFormsSurviveAZipAndAnUnzip()
    {
        const fs::path folder = root() / "Shoot/CaptureOne";
        // The first two show the same é, once as one character and once as e with a combining
        // accent. The last two hold a byte that is not valid UTF-8 and differ in that byte alone,
        // so turning names into text and back could merge them.
        const std::string names[] = {"caf\xC3\xA9.cos", "cafe\xCC\x81.cos", "IMG\xFF.cos", "IMG\xFE.cos"};
        // The content names its own file, so two files that changed places would be noticed and
        // not just a missing one.
        for (const std::string &name : names)
            writeFile(folder / name, "settings of " + name + std::string(names[0] == name ? 3 : 0, '!'));
        Settings settings;
        FakePlatform platform(settings);
        AppModel model(platform);
        model.setAfterZip(AfterAction::delete_);
        model.setAfterUnzip(AfterAction::delete_);
        scan(model, root());
        model.run(model.items(), model.preferences());
        QVERIFY(waitForPhase(model, AppModel::Phase::finished));
        QVERIFY2(model.statusOf(folder).is<ItemStatus::Done>(), qPrintable(logLinesSince(0).join('\n')));
        QVERIFY(!fs::exists(folder));

        // Changing the mode after a finished run starts a scan by itself, which finds the new zip.
        // That is why the test only waits for ready here.
        model.setMode(AppModel::Mode::unzip);
        QVERIFY(waitForPhase(model, AppModel::Phase::ready));
        const fs::path zip = folder.parent_path() / "CaptureOne.zip";
        model.run(model.items(), model.preferences());
        QVERIFY(waitForPhase(model, AppModel::Phase::finished));
        QVERIFY(model.statusOf(zip).is<ItemStatus::Done>());
        QVERIFY(!fs::exists(zip));
        for (const std::string &name : names)
            QCOMPARE(readFile(folder / name), "settings of " + name + std::string(names[0] == name ? 3 : 0, '!'));
        // Exactly four entries: no name was merged with another, and none was added under a
        // changed form.
        QCOMPARE(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 4);
    }

    // A zip swapped after its folder came out of it is not the zip that was
    // unzipped: it stays. A removal retry goes only for a zip whose every
    // entry is in the restored folder.
    void swappedZipStays_data()
    {
        QTest::addColumn<bool>("retry");
        QTest::addColumn<QString>("message");
        QTest::newRow("swapped before its removal")
            << false
            << "Unzipped, but couldn't remove the zip: CaptureOne.zip changed after it was unzipped, so it was kept.";
        QTest::newRow("removal retry, swapped for a zip holding more")
            << true
            << "1 file didn't come out of the zip (e.g. CaptureOne/only in the new zip.cos). Nothing was changed.";
    }
    void swappedZipStays()
    {
        QFETCH(bool, retry);
        QFETCH(QString, message);
        const fs::path folder = makeSidecar(root() / "Shoot");
        const fs::path session = folder.parent_path();
        const fs::path zip = session / "CaptureOne.zip";
        QCOMPARE(zipSidecar(session), std::string());
        // The swap: the same folder with one file more, zipped under another name.
        writeFile(folder / "only in the new zip.cos", "new");
        QProcess tool;
        tool.setWorkingDirectory(QString::fromStdString(session));
        tool.start("/usr/bin/zip", {"-qry", "swap.zip", "CaptureOne"});
        QVERIFY(tool.waitForFinished() && tool.exitCode() == 0);
        // At this point two zips exist, the original and swap.zip with one file more, and no
        // folder. The rows differ in when the second takes the place of the first.
        fs::remove_all(folder);
        if (retry) {
            QProcess unzip;
            unzip.setWorkingDirectory(QString::fromStdString(session));
            // The folder is restored from the original zip and the larger one then takes its name.
            // The state looks like an unzip that needs only its removal, but one entry of the zip
            // was never restored.
            unzip.start("/usr/bin/unzip", {"-q", "CaptureOne.zip"});
            QVERIFY(unzip.waitForFinished() && unzip.exitCode() == 0);
            fs::rename(session / "swap.zip", zip);
        }
        Settings settings;
        FakePlatform platform(settings);
        AppModel model(platform);
        model.setMode(AppModel::Mode::unzip);
        model.setAfterUnzip(AfterAction::delete_);
        scan(model, root());
        if (retry)
            model.statuses_.set(zip, ItemStatus::failed("Unzipped, but couldn't remove the zip: x", true));
        connect(&model, &AppModel::statusChanged, this, [&](const fs::path &path) {
            // Replaces the zip in one step just as its removal begins, after its contents were
            // unzipped and checked. The path and the name are the same, so the model has to
            // recognise the file itself.
            if (!retry && model.statusOf(path).is<ItemStatus::Removing>())
                fs::rename(session / "swap.zip", zip);
        });
        model.run(model.items(), model.preferences());
        QVERIFY(waitForPhase(model, AppModel::Phase::finished));

        const auto *failed = model.statusOf(zip).as<ItemStatus::Failed>();
        QVERIFY(failed);
        QCOMPARE(failed->message, message);
        QVERIFY(fs::exists(zip));
        // The extra file exists only inside the swapped zip, so removing that zip would have lost
        // it.
        QVERIFY(!fs::exists(folder / "only in the new zip.cos"));
        QVERIFY(fs::exists(folder / "Cache/f0.cot"));
    }

    // Two runs on one folder, the window's and tolvane-cli's: the second
    // leaves the item to the first, which zips it; nothing is lost.
    void secondRunOnAFolderSkipsIt()
    {
        const fs::path folder = makeSidecar(root() / "Shoot");
        Settings settings;
        FakePlatform platform(settings);
        AppModel first(platform);
        // Two models in one process stand in for two programs. They share the disk but have
        // statuses of their own, so the second can learn about the first only from what it finds
        // beside the folder or on it.
        AppModel second(platform);
        for (AppModel *model : {&first, &second}) {
            model->setAfterZip(AfterAction::delete_);
            scan(*model, root());
        }
        // Holds the first run at its check, with the folder in use, while the second starts and
        // finishes.
        first.runner().setStepDelay(2s);
        first.run(first.items(), first.preferences());
        QTRY_VERIFY_WITH_TIMEOUT(first.statusOf(folder).is<ItemStatus::Checking>(), 20000);
        const qint64 start = logSize();
        second.run(second.items(), second.preferences());
        QVERIFY(waitForPhase(second, AppModel::Phase::finished));
        // Skipped is neither done nor failed: the item stays pending and remaining, so a later run
        // can take it up.
        QVERIFY(second.statusOf(folder).is<ItemStatus::Pending>());
        QCOMPARE(second.remaining().size(), size_t(1));
        QVERIFY(second.failed().empty());
        QVERIFY(logLinesSince(start).contains("  Skipped: another run is working on this folder"));

        QVERIFY(waitForPhase(first, AppModel::Phase::finished));
        QVERIFY(first.statusOf(folder).is<ItemStatus::Done>());
        QVERIFY(fs::exists(root() / "Shoot/CaptureOne.zip"));
    }

    // What a killed run left beside the folder goes before it is zipped,
    // each removal a step line; a file that only looks like one stays, even
    // a zip of the folder named as the zip tool names its scratch files.
    void leftoversOfAKilledRunGoFirst()
    {
        const fs::path folder = makeSidecar(root() / "Shoot");
        const fs::path session = folder.parent_path();
        const std::string uuid = "0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0";
        QProcess tool;
        tool.setWorkingDirectory(QString::fromStdString(session));
        tool.start("/usr/bin/zip", {"-qry", "ziK1ll3d", "CaptureOne"});
        QVERIFY(tool.waitForFinished() && tool.exitCode() == 0);
        // The zip tool adds .zip to a name without an extension, so it is taken off again to get a
        // name like that of a scratch file.
        fs::rename(session / "ziK1ll3d.zip", session / "ziK1ll3d");
        fs::copy_file(session / "ziK1ll3d", session / (".CaptureOne-zip-" + uuid + ".zip"));
        // This work folder gets a fresh identifier, while the other two leftovers share a fixed
        // one. Together they cover a zip file, a work folder of a zip run and one of an unzip run.
        const std::string workFolder =
            ".CaptureOne-zip-" + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().toStdString();
        fs::create_directory(session / workFolder);
        fs::copy_file(session / "ziK1ll3d", session / workFolder / "ziK1ll3e");
        makeSidecar(session / (".CaptureOne-unzip-" + uuid));
        // Starts with "zi" and has eight characters, as a scratch file of the zip tool does, but
        // holds plain text. It must survive, as must the real zip under such a name.
        writeFile(session / "zigzag01", "the user's own notes");
        Settings settings;
        FakePlatform platform(settings);
        AppModel model(platform);
        model.setAfterZip(AfterAction::keep);
        scan(model, root());
        const qint64 start = logSize();
        model.run(model.items(), model.preferences());
        QVERIFY(waitForPhase(model, AppModel::Phase::finished));

        QVERIFY(model.statusOf(folder).is<ItemStatus::Done>());
        const QStringList lines = logLinesSince(start);
        const QStringList removed = lines.mid(2, 3);
        const QStringList expected{
            "  Removed .CaptureOne-unzip-" + QString::fromStdString(uuid) + ", left by an interrupted run",
            "  Removed .CaptureOne-zip-" + QString::fromStdString(uuid) + ".zip, left by an interrupted run",
            "  Removed " + QString::fromStdString(workFolder) + ", left by an interrupted run"};
        // Compared as sets, since the order in which the leftovers are found is not promised.
        // Their place in the log is fixed, though: after the two opening lines and before "Zipped
        // in".
        QCOMPARE(QSet<QString>(removed.begin(), removed.end()), QSet<QString>(expected.begin(), expected.end()));
        QVERIFY(lines.value(5).startsWith("  Zipped in "));
        QStringList left;
        for (const auto &entry : fs::directory_iterator(session))
            left << QString::fromStdString(entry.path().filename());
        left.sort();
        // A zip-tool-like name beside the folder is the user's, whatever it holds.
        QCOMPARE(left, (QStringList{"CaptureOne", "CaptureOne.zip", "ziK1ll3d", "zigzag01"}));
    }

    void unzipRunRestoresAndSaysWhatWentToTheTrash()
    {
        const fs::path folder = makeSidecar(root() / "Shoot");
        // The folder is left beside its zip on purpose, so that unzipping meets one that is
        // already there.
        QCOMPARE(zipSidecar(folder.parent_path()), std::string());
        Settings settings;
        FakePlatform platform(settings);
        AppModel model(platform);
        model.setMode(AppModel::Mode::unzip);
        model.setAfterUnzip(AfterAction::keep);
        scan(model, root());
        const qint64 start = logSize();
        model.run(model.remaining(), model.preferences());
        QVERIFY(waitForPhase(model, AppModel::Phase::finished));
        QVERIFY(model.statusOf(folder.parent_path() / "CaptureOne.zip").is<ItemStatus::Done>());
        const QStringList lines = logLinesSince(start);
        QVERIFY2(lines.value(0).startsWith("Unzipping 1 zips, ") && lines.value(0).contains("then keep zips"),
                 qPrintable(lines.value(0)));
        // The old folder went to the Trash although keep was chosen: that setting is about the
        // zip, not about a folder in the way.
        QVERIFY(lines.value(2).startsWith("  Unzipped and checked (the folder already there went to the Trash) in "));
        QVERIFY(lines.value(3).startsWith("  Done: ") && lines.value(3).endsWith(" folder"));
        QVERIFY(fs::exists(folder / "Cache/f0.cot"));
        // switching mode after a run rescans and clears the statuses
        QSignalSpy scanSpy(&model, &AppModel::scannedChanged);
        model.setMode(AppModel::Mode::zip);
        // The statuses belong to the finished run and are cleared as the mode changes, before the
        // new scan has ended.
        QVERIFY(model.status().empty());
        QVERIFY(waitForPhase(model, AppModel::Phase::ready));
        QVERIFY(scanSpy.count() >= 1);
        QCOMPARE(model.items().size(), size_t(1)); // the restored folder
    }

    // The Trash is the model's choice, and so are the words for its refusal.
    void unzipOverAFolderTheTrashRefuses()
    {
        const fs::path folder = makeSidecar(root() / "Shoot");
        QCOMPARE(zipSidecar(folder.parent_path()), std::string());
        Settings settings;
        FakePlatform platform(settings);
        // Refuses the folder in the way, not the zip. The unzip then has no place for its result
        // and must stop with the old folder untouched.
        platform.refuseTrash(folder);
        AppModel model(platform);
        model.setMode(AppModel::Mode::unzip);
        scan(model, root());
        model.run(model.remaining(), model.preferences());
        QVERIFY(waitForPhase(model, AppModel::Phase::finished));
        const ItemStatus status = model.statusOf(folder.parent_path() / "CaptureOne.zip");
        const auto *failed = status.as<ItemStatus::Failed>();
        QVERIFY(failed);
        QCOMPARE(failed->message, "A CaptureOne folder is already here and couldn't be moved to the Trash ("
                                      + QString::fromStdString(folder) + ": Permission denied). Nothing was changed.");
        QVERIFY(fs::exists(folder / "Cache/f0.cot"));
    }

    void progressAndTimeLeft()
    {
        const SidecarItem a{SidecarItem::Kind::folder, "/a/CaptureOne", 0, 1, 0, false};
        const SidecarItem b{SidecarItem::Kind::folder, "/b/CaptureOne", 0, 1, 16384, false};
        // Every item weighs its bytes and a fixed 16,384 more, so that empty items move the bar
        // too. a weighs 16,384 and b 32,768, together 49,152; with a finished and b at its start,
        // a third is done.
        RunSums sums({a, b});
        sums.finish(a);
        const ItemStatus started = ItemStatus::working(0);
        QCOMPARE(sums.progress({{b, started}}), 16384.0 / 49152.0);
        QCOMPARE(sums.bytesDone({{b, started}}), 0);
        QCOMPARE(sums.bytes(), 16384);

        // The item in work counts as far as its status says; ended, before
        // the loop marks it finished, it counts whole: the count never goes back.
        const SidecarItem c{SidecarItem::Kind::folder, "/c/CaptureOne", 0, 100, 1000, false};
        sums = RunSums({c});
        // Of c's 1,000 bytes the main work covers 850, the check adds nothing until it has passed,
        // and the removal stands at 950. Counts above the item's 100 entries, such as 250, are
        // held at the end of the work's share.
        const std::vector<std::pair<ItemStatus, std::int64_t>> steps{
            {ItemStatus::working(250), 850}, {ItemStatus::working(900), 850}, {ItemStatus::checking(), 850},
            {ItemStatus::removing(), 950},   {ItemStatus::doneWith(5), 1000}, {ItemStatus::failed("x", false), 1000}};
        for (const auto &[status, bytes] : steps)
            QCOMPARE(sums.bytesDone({{c, status}}), bytes);
        sums.finish(c);
        QCOMPARE(sums.bytesDone({}), 1000);
        QCOMPARE(sums.progress({}), 1.0);

        // Several in work: each counts as far as its own status says.
        const SidecarItem d{SidecarItem::Kind::folder, "/d/CaptureOne", 0, 100, 3000, false};
        sums = RunSums({c, d});
        const ItemStatus quarter = ItemStatus::working(25), checking = ItemStatus::checking();
        // c is at its check with 850 of 1,000 bytes. d has 25 of 100 entries, a quarter of the 85
        // percent that belong to the work: 3,000 × 0.85 × 0.25 = 637.5, cut to 637.
        QCOMPARE(sums.bytesDone({{c, checking}, {d, quarter}}), 850 + 637);
        // A damaged zip can claim 2^63 - 1 bytes, which a double rounds up to 2^63.
        const SidecarItem huge{
            SidecarItem::Kind::archive, "/h/CaptureOne.zip", 1, 1, std::numeric_limits<std::int64_t>::max(), false};
        sums = RunSums({huge, c});
        sums.finish(huge);
        const ItemStatus removing = ItemStatus::removing();
        // The huge item has used up the whole range, so the 950 bytes of c would overflow. Both
        // sums must stop at the largest value instead of turning negative.
        QCOMPARE(sums.bytesDone({{c, removing}}), std::numeric_limits<std::int64_t>::max());
        QCOMPARE(sums.bytes(), std::numeric_limits<std::int64_t>::max());

        QCOMPARE(RunSums::timeRemaining(60, 0), std::nullopt); // nothing done yet
        // Too early for an estimate at 29.9 s, even with a quarter done. After 60 s the same
        // quarter means three more of the same length, so 180 s remain. Finished work has no time
        // left to tell.
        QCOMPARE(RunSums::timeRemaining(29.9, 0.25), std::nullopt);
        QCOMPARE(RunSums::timeRemaining(60, 0.25), 180.0);
        QCOMPARE(RunSums::timeRemaining(60, 1), std::nullopt);
    }

    void progressReportsOnlyMoveWorkingItems()
    {
        TestClock clock;
        ItemStatuses statuses(clock);
        const fs::path path = "/x/CaptureOne";
        statuses.set(path, ItemStatus::working(7));
        // Moves time on, so that a report which counts as activity can be told from one that does
        // not.
        clock.shift(10s);
        QSignalSpy spy(&statuses, &ItemStatuses::changed);
        // The same number again is not progress: no signal, and the last activity stays ten
        // seconds old. Otherwise a stalled item that keeps repeating its count would look alive.
        statuses.applyProgress(path, 7);
        QCOMPARE(spy.count(), 0);
        QVERIFY(statuses.lastActivity(path) < clock.now());
        statuses.applyProgress(path, 9);
        QCOMPARE(statuses.of(path), ItemStatus::working(9));
        QCOMPARE(statuses.lastActivity(path).toSecsSinceEpoch(), clock.now().toSecsSinceEpoch());
        statuses.set(path, ItemStatus::checking());
        // A late report from the zipping must not throw the item back from checking to working.
        statuses.applyProgress(path, 12);
        QCOMPARE(statuses.of(path), ItemStatus::checking());
    }

    void stallLines()
    {
        TestClock clock;
        ItemStatuses statuses(clock);
        const SidecarItem quiet{SidecarItem::Kind::folder, "/s/CaptureOne", 5400, 5400, 1, false};
        const SidecarItem busy{SidecarItem::Kind::folder, "/t/CaptureOne", 10, 10, 1, false};
        QStringList lines;
        StallWatch watch(
            statuses, clock,
            [&] {
                // The watch gets pointers, so both items have to outlive it; they are locals
                // declared before it.
                return std::vector{&quiet, &busy};
            },
            [&](const SidecarItem &item, const QString &line) { lines << item.path.c_str() + (": " + line); });
        const QDateTime begun = QDateTime::currentDateTime();
        clock.hold(begun);
        statuses.set(quiet.path, ItemStatus::working(1200));
        statuses.set(busy.path, ItemStatus::working(1));
        auto passAt = [&](int seconds) {
            // Time is set relative to the quiet item's last activity, so passAt(31) means 31
            // seconds without a sign of life, whatever happened before.
            clock.hold(statuses.lastActivity(quiet.path).addSecs(seconds));
            statuses.set(busy.path, ItemStatus::working(seconds)); // the other item keeps moving
            watch.pass();
        };
        // Nothing at 29 s and a first line at 31. The next comes two minutes after that one, at
        // 151 s and not at 150. The passes at 36 and 156 show that a line is not repeated on the
        // following pass.
        passAt(29);
        passAt(31);
        passAt(36);
        passAt(150);
        passAt(151);
        passAt(156);
        statuses.set(quiet.path, ItemStatus::working(1300)); // a sign of life
        passAt(5);
        // A new step starts the waiting afresh, and its line says "while checking" without a
        // count, since this status has none.
        statuses.set(quiet.path, ItemStatus::checking());
        passAt(33);
        QCOMPARE(lines, (QStringList{"/s/CaptureOne:   No progress for 31 s while zipping (1,200 of 5,400 items)",
                                     "/s/CaptureOne:   No progress for 2 min 31 s while zipping (1,200 of 5,400 items)",
                                     "/s/CaptureOne:   No progress for 33 s while checking"}));
    }

    void reportAndDisplayNames()
    {
        Settings settings;
        FakePlatform platform(settings);
        AppModel model(platform);
        // Without a folder opened the heading is there with nothing after the colon, and asking
        // for a report is still allowed.
        QCOMPARE(model.report(), "Tolvane (zip): \n");
        // Sets the model's own fields directly, so these paths need not exist on the machine that
        // runs the test.
        model.root_ = fs::path("/Volumes/Photos/2023");
        const SidecarItem deep{
            SidecarItem::Kind::folder, "/Volumes/Photos/2023/Wedding/Day 1/CaptureOne", 12, 13, 1, false};
        const SidecarItem flat{SidecarItem::Kind::folder, "/Volumes/Photos/2023/CaptureOne", 3, 4, 1, false};
        const SidecarItem zip{SidecarItem::Kind::archive, "/Volumes/Photos/2023/CaptureOne.zip", 3, 4, 1, true};
        // The name starts with the root's last part and goes on to the session, leaving out
        // CaptureOne itself: root /Volumes/Photos/2023 gives "2023/Wedding/Day 1". A session that
        // is the root gives just "2023".
        QCOMPARE(model.displayName(deep), "2023/Wedding/Day 1");
        QCOMPARE(model.displayName(flat), "2023");
        model.root_ = flat.path;
        // When the root is the CaptureOne folder itself there is no path from root to session to
        // show, so the session's full path is used.
        QCOMPARE(model.displayName(flat), "/Volumes/Photos/2023");
        model.root_ = fs::path("/Volumes/Photos/2023");
        model.scanned_ = {deep, flat, zip};
        model.statuses_.set(deep.path, ItemStatus::doneWith(1'200'000));
        model.statuses_.set(flat.path, ItemStatus::failed("line one\nline two", false));
        // The zip was scanned too but is no folder, so it is missing from the zip mode's report.
        // An error of two lines is given as it is.
        QCOMPARE(model.report(), "Tolvane (zip): /Volumes/Photos/2023\n\n"
                                 "✓ /Volumes/Photos/2023/Wedding/Day 1/CaptureOne (12 files → 1.2 MB)\n"
                                 "✗ /Volumes/Photos/2023/CaptureOne: line one\nline two");
        // Sets the field and not the mode through setMode(), which would start a scan and clear
        // the statuses that this test has put in place.
        model.mode_ = AppModel::Mode::unzip;
        QCOMPARE(model.report(),
                 "Tolvane (unzip): /Volumes/Photos/2023\n\n· /Volumes/Photos/2023/CaptureOne.zip (not unzipped)");
        model.statuses_.set(zip.path, ItemStatus::doneWith(99));
        QVERIFY(model.report().endsWith("✓ /Volumes/Photos/2023/CaptureOne.zip (3 files unzipped)"));
        QCOMPARE(AppModel::volumeSummary(platform.volumeInfo(root())), "Drive: Archive, internal, ext4, 48.3 GB free.");
        QCOMPARE(AppModel::volumeSummary(VolumeInfo{std::nullopt, std::nullopt, false}),
                 "Drive: ?, network, ?, unknown free.");
        QCOMPARE(AppModel::volumeSummary(std::nullopt), "Drive unknown.");
    }

    void pathsReadAsGiven()
    {
        // A placeholder in a path is text, not a place for the next value.
        Settings settings;
        FakePlatform platform(settings);
        AppModel model(platform);
        // QString::arg() replaces the lowest numbered placeholder it finds, also one that an
        // earlier arg() put in with a value. Building the report by chained calls would therefore
        // tear this path apart.
        const SidecarItem odd{SidecarItem::Kind::folder, "/Volumes/%2 and %1/CaptureOne", 7, 8, 1000, false};
        model.root_ = fs::path("/Volumes");
        model.scanned_ = {odd};
        model.statuses_.set(odd.path, ItemStatus::doneWith(2000));
        QCOMPARE(model.report(), "Tolvane (zip): /Volumes\n\n✓ /Volumes/%2 and %1/CaptureOne (7 files → 2 KB)");

        // A folder given with a trailing slash is the same folder.
        makeSidecar(root() / "2023/Wedding");
        scan(model, root().native() + "/2023/");
        // The slash must be gone from the root. Left in, the path's last part would be empty and
        // the display name checked below would lose its "2023".
        QCOMPARE(*model.root(), root() / "2023");
        QCOMPARE(model.items().size(), size_t(1));
        QCOMPARE(model.displayName(model.items().front()), "2023/Wedding");
    }

    void callsReturnBeforeAnyWork()
    {
        const fs::path folder = makeSidecar(root() / "Shoot");
        Settings settings;
        FakePlatform platform(settings);
        AppModel model(platform);
        model.open(root());
        QCOMPARE(model.phase(), AppModel::Phase::scanning);
        // Results arrive through the event loop, which has not run since open(), so the list is
        // still empty even if the folder is tiny.
        QVERIFY(model.scanned().empty());
        QVERIFY(waitForPhase(model, AppModel::Phase::ready));

        // A cancel in the same turn as the start stops the run before its first item.
        const qint64 start = logSize();
        // run() only arranges the work, so the cancel on the next line comes before the first item
        // starts. The log then closes with a "Cancelled" line but has no "[1/1]" block.
        model.run(model.remaining(), model.preferences());
        model.cancel();
        QVERIFY(waitForPhase(model, AppModel::Phase::finished));
        QVERIFY(model.statusOf(folder).is<ItemStatus::Pending>());
        QCOMPARE(model.runner().finishedCount(), 0u);
        QCOMPARE(fs::directory_iterator(root() / "Shoot")->path(), folder); // no zip, no temporary
        const QStringList lines = logLinesSince(start);
        QVERIFY2(lines.filter("[1/1]").isEmpty(), qPrintable(lines.join('\n')));
        QVERIFY2(lines.last().startsWith("Cancelled: 0 zipped, 0 failed, 1 left, in "), qPrintable(lines.last()));
        // A run cancelled before its first item ends without a sound.
        QVERIFY(platform.sounds().empty());
    }

    void aRunStartedWhenTheLastOneFinishesKeepsItsOwnState()
    {
        makeSidecar(root() / "A");
        makeSidecar(root() / "B");
        Settings settings;
        FakePlatform platform(settings);
        AppModel model(platform);
        model.setAfterZip(AfterAction::keep);
        scan(model, root());
        const std::vector<SidecarItem> items = model.items();
        std::optional<bool> flagDuringSecondRun;
        connect(&model, &AppModel::phaseChanged, this, [&] {
            // Lets only the end of the first run through. The second run's end reaches this
            // handler as well, but its item is another one, and without this test it would start
            // run after run.
            if (model.phase() != AppModel::Phase::finished || model.runner().items().size() != 1
                || model.runner().items()[0].path != items[0].path)
                return;
            // Starts the second run from inside the signal that reports the end of the first, at a
            // moment when the first may still have closing steps to do.
            model.run({items[1]}, model.preferences());
            // After the first run's closing steps, with the second under way.
            QTimer::singleShot(0, this, [&] { flagDuringSecondRun = settings.boolean("runInProgress"); });
        });
        const qint64 start = logSize();
        model.run({items[0]}, model.preferences());
        QTRY_VERIFY_WITH_TIMEOUT(flagDuringSecondRun.has_value(), 60000);
        // If the first run's closing steps came after the second run's start, they would have
        // cleared the flag that the second had just set.
        QCOMPARE(*flagDuringSecondRun, true);
        QVERIFY(waitForPhase(model, AppModel::Phase::finished));
        QCOMPARE(settings.boolean("runInProgress"), false);
        const QStringList closing = logLinesSince(start).filter(QRegularExpression("^(Finished|Cancelled): "));
        // Each run closes with one line and counts its own item only: one zipped, none left, in
        // both.
        QCOMPARE(closing.size(), 2);
        for (const QString &line : closing)
            QVERIFY2(line.startsWith("Finished: 1 zipped, 0 failed, 0 left, in "), qPrintable(line));
        QCOMPARE(platform.sounds(), (std::vector<SystemSound>{SystemSound::glass, SystemSound::glass}));
        // Each hold on the computer's sleep was given back, though the second run began before the
        // first had returned from its signal.
        QCOMPARE(platform.sleepHolds(), 0);
    }
};

TOLVANE_TEST_MAIN(AppModelTest)
#include "tst_AppModel.moc"
