/*
 * Checks the wording of the footer, the rows, the window title and the run-end notice, without
 * opening a window. The functions under test take plain values, such as FooterText::Facts or
 * ItemRow::Values, and return text, so a test fills in a value and compares strings. The cases sit
 * in _data slots, where a row's values have to follow the order of the addColumn calls. The row
 * tests read the current time once and derive the rest from it, so the outcome does not hang on
 * how long they run. Many cases lie on either side of a threshold or rounding step.
 */
#include "TestMain.h"
#include "model/FooterText.h"
#include "model/ItemRow.h"
#include "model/RunEndNotice.h"
#include "model/WindowTitle.h"

using Mode = AppModel::Mode;
using Phase = AppModel::Phase;

Q_DECLARE_METATYPE(ItemStatus)
Q_DECLARE_METATYPE(SidecarItem)
Q_DECLARE_METATYPE(SidecarItem::Kind)
Q_DECLARE_METATYPE(AfterAction)
Q_DECLARE_METATYPE(FooterText::Facts)
Q_DECLARE_METATYPE(RunTally)
Q_DECLARE_METATYPE(std::optional<std::filesystem::path>)
Q_DECLARE_METATYPE(std::optional<double>)

namespace {

// Fixed, so that separators, decimal points and units do not follow the machine's own locale.
const QLocale english(QLocale::English, QLocale::UnitedStates);

// The first 12345 is the file count; itemCount is a separate number that can be set apart from it.
// The size is 48,300,000 bytes, shown as 48.3 MB in steps of 1000, and there is no counterpart.
SidecarItem item(SidecarItem::Kind kind, std::int64_t itemCount = 12345)
{
    return {kind, "/Photos/Day 1/CaptureOne", 12345, itemCount, 48'300'000, false};
}

} // namespace

class WindowTextsTest : public QObject {
    Q_OBJECT

private slots:
    void format_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing") << qint64(0) << "0s";
        QTest::newRow("seconds") << qint64(45) << "45s";
        QTest::newRow("minutes and seconds") << qint64(125) << "2m 5s";
        QTest::newRow("whole minutes") << qint64(120) << "2m";
        // Units that are zero are dropped wherever they stand: 3605 is 1 h, 0 min and 5 s. The
        // exception is 0 itself, which would otherwise leave no text.
        QTest::newRow("a zero unit in the middle") << qint64(3605) << "1h 5s";
        QTest::newRow("all three") << qint64(3725) << "1h 2m 5s";
    }
    void format()
    {
        QFETCH(qint64, seconds);
        QFETCH(QString, text);
        QCOMPARE(ItemRow::format(seconds), text);
    }

    void roughly_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("text");
        // The unit gets coarser with the time: whole minutes from 60 s, steps of five minutes from
        // 600 s, hours from 3600 s.
        QTest::newRow("just under a minute") << 59.9 << "less than a minute left";
        QTest::newRow("a minute exactly") << 60.0 << "about 1 min left";
        QTest::newRow("a half rounds up") << 90.0 << "about 2 min left";
        QTest::newRow("last of the minutes") << 599.0 << "about 10 min left";
        QTest::newRow("first of the fives") << 600.0 << "about 10 min left";
        // 750 s are 12.5 min, or 2.5 steps of five; that rounds to 3 steps, 15 min. In the same
        // way 3599 s are just under 12 steps and round to 12, which is why 60 min can appear just
        // below the hour.
        QTest::newRow("a half of five rounds up") << 750.0 << "about 15 min left";
        QTest::newRow("last of the fives") << 3599.0 << "about 60 min left";
        QTest::newRow("an hour exactly") << 3600.0 << "about 1 hr left";
        QTest::newRow("an hour and a half") << 5400.0 << "about 1.5 hr left";
        QTest::newRow("whole hours, no fraction digit") << 7200.0 << "about 2 hr left";
    }
    void roughly()
    {
        QFETCH(double, seconds);
        QFETCH(QString, text);
        QCOMPARE(FooterText::roughly(seconds, english), text);
    }

    void startButtonTitle_data()
    {
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<Phase>("phase");
        QTest::addColumn<qint64>("items");
        QTest::addColumn<qint64>("remaining");
        QTest::addColumn<QString>("title");
        // Nothing remains here either, but without items the title must not claim that the work is
        // done.
        QTest::newRow("no items at all") << Mode::zip << Phase::ready << qint64(0) << qint64(0) << "Zip 0 Folders";
        QTest::newRow("one folder") << Mode::zip << Phase::ready << qint64(1) << qint64(1) << "Zip 1 Folder";
        QTest::newRow("two folders") << Mode::zip << Phase::ready << qint64(2) << qint64(2) << "Zip 2 Folders";
        QTest::newRow("one zip") << Mode::unzip << Phase::ready << qint64(1) << qint64(1) << "Unzip 1 Zip";
        QTest::newRow("zips") << Mode::unzip << Phase::ready << qint64(3) << qint64(3) << "Unzip 3 Zips";
        QTest::newRow("all zipped") << Mode::zip << Phase::finished << qint64(3) << qint64(0) << "All Zipped";
        QTest::newRow("all unzipped") << Mode::unzip << Phase::finished << qint64(3) << qint64(0) << "All Unzipped";
        // Nothing remaining decides this title, not the phase: a scan that finds its two items
        // done gives it before a run.
        QTest::newRow("none left after a scan") << Mode::zip << Phase::ready << qint64(2) << qint64(0) << "All Zipped";
        QTest::newRow("left after a run")
            << Mode::zip << Phase::finished << qint64(5) << qint64(1) << "Zip 1 Remaining";
        QTest::newRow("left after an unzip run")
            << Mode::unzip << Phase::finished << qint64(5) << qint64(2) << "Unzip 2 Remaining";
    }
    void startButtonTitle()
    {
        QFETCH(Mode, mode);
        QFETCH(Phase, phase);
        QFETCH(qint64, items);
        QFETCH(qint64, remaining);
        QFETCH(QString, title);
        FooterText::Facts facts;
        facts.mode = mode;
        facts.phase = phase;
        facts.items = items;
        facts.remaining = remaining;
        QCOMPARE(FooterText::startButtonTitle(facts), title);
    }

    void summaries_data()
    {
        QTest::addColumn<FooterText::Facts>("facts");
        QTest::addColumn<QString>("text");
        // A row takes a copy of the facts as it is added, so the same object can be changed
        // afterwards for the next row. Fields set for an earlier row stay set, so the order of the
        // assignments matters.
        FooterText::Facts ready;
        ready.phase = Phase::ready;
        ready.items = ready.remaining = 1;
        ready.totalBytes = 1'200'000;
        QTest::newRow("ready, one folder") << ready << "1 folder · 1.2 MB";
        FooterText::Facts zips = ready;
        zips.mode = Mode::unzip;
        zips.items = 12;
        QTest::newRow("ready, zips by their unpacked size") << zips << "12 zips · 1.2 MB unzipped";
        FooterText::Facts empty;
        // No items and nothing unread give an empty text, not 0 folders. With one folder unread,
        // that part stands alone, without a separator before it.
        empty.phase = Phase::ready;
        QTest::newRow("ready, nothing found") << empty << "";
        FooterText::Facts unread = ready;
        unread.unreadable = 2;
        QTest::newRow("ready, two folders unread") << unread << "1 folder · 1.2 MB · 2 folders couldn't be read";
        empty.unreadable = 1;
        QTest::newRow("ready, nothing found but a folder unread") << empty << "1 folder couldn't be read";

        FooterText::Facts scanning;
        scanning.phase = Phase::scanning;
        QTest::newRow("scanning, nothing looked at yet") << scanning << "";
        scanning.foldersLookedIn = 1;
        QTest::newRow("scanning, the first folder") << scanning << "Looked in 1 folder";
        scanning.foldersLookedIn = 12345;
        QTest::newRow("scanning") << scanning << "Looked in 12345 folders";

        FooterText::Facts running;
        running.phase = Phase::running;
        running.runSet = 3;
        // The number shown is that of the folder being worked on, one more than the finished ones:
        // 1 + 1 = 2. With 3 of 3 finished it would be 4, so it is capped at runSet.
        running.runFinished = 1;
        QTest::newRow("running, the second of three, no bytes yet") << running << "Folder 2 of 3";
        running.runFinished = 3;
        running.runBytesTotal = 48'300'000'000;
        running.runBytesDone = 1'200'000'000;
        running.timeRemaining = 300;
        QTest::newRow("running, k never passes m") << running << "Folder 3 of 3 · 1.2 GB of 48.3 GB · about 5 min left";
        running.wasCancelled = true;
        QTest::newRow("cancelling") << running << "Cancelling…";

        FooterText::Facts finished;
        finished.phase = Phase::finished;
        finished.wasCancelled = true;
        finished.items = 5;
        finished.done = 2;
        finished.failed = 1;
        // Failed items count as remaining, so the 2 left are 3 - 1. Together with 2 done and 1
        // failed they make up the 5 items.
        finished.remaining = 3;
        // 3,725,900 ms are 3725 whole seconds, 1h 2m 5s; the other 900 ms are cut off, not rounded
        // up. For the same reason 999 ms are 0 seconds, and the length is left out below.
        finished.elapsed = std::chrono::milliseconds(3'725'900);
        QTest::newRow("cancelled with a failure and two left")
            << finished << "Cancelled · 2 zipped · 1 failed · 2 left · 1h 2m 5s";
        finished.wasCancelled = false;
        finished.mode = Mode::unzip;
        finished.done = 5;
        finished.failed = finished.remaining = 0;
        finished.elapsed = std::chrono::milliseconds(999);
        QTest::newRow("under a second leaves the length out") << finished << "5 unzipped";
    }
    void summaries()
    {
        QFETCH(FooterText::Facts, facts);
        QFETCH(QString, text);
        QCOMPARE(FooterText::summary(facts, english), text);
    }

    void windowTitle_data()
    {
        QTest::addColumn<std::optional<std::filesystem::path>>("root");
        QTest::addColumn<std::optional<double>>("progress");
        QTest::addColumn<QString>("title");
        const std::optional<std::filesystem::path> photos("/Pictures/Photos 2024");
        QTest::newRow("no folder") << std::optional<std::filesystem::path>() << std::optional<double>() << "Tolvane";
        QTest::newRow("a folder") << photos << std::optional<double>() << "Photos 2024 — Tolvane";
        // The root has no last path component, so its title shows the path itself.
        QTest::newRow("the root folder") << std::optional<std::filesystem::path>("/") << std::optional<double>()
                                         << "/ — Tolvane";
        // A progress of 0.0 is not the same as none: it shows 0 %, while an empty optional leaves
        // the part out.
        QTest::newRow("a run's start") << photos << std::optional(0.0) << "0 % — Photos 2024 — Tolvane";
        // Percentages are cut off, not rounded: 0.4299 gives 42 and 0.9999 gives 99, so that 100
        // is kept for 1.0.
        QTest::newRow("42 %") << photos << std::optional(0.4299) << "42 % — Photos 2024 — Tolvane";
        QTest::newRow("100 % only when all is done")
            << photos << std::optional(0.9999) << "99 % — Photos 2024 — Tolvane";
        QTest::newRow("all done") << photos << std::optional(1.0) << "100 % — Photos 2024 — Tolvane";
    }
    void windowTitle()
    {
        QFETCH(std::optional<std::filesystem::path>, root);
        QFETCH(std::optional<double>, progress);
        QFETCH(QString, title);
        QCOMPARE(WindowTitle::of(root, progress), title);
    }

    // The same notice from the window and the command line: failures first,
    // then what was done; unread folders only when nothing else happened.
    void runEndNotices_data()
    {
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<RunTally>("run");
        QTest::addColumn<qint64>("unreadable");
        QTest::addColumn<QString>("headline");
        QTest::newRow("zipped") << Mode::zip << RunTally{3, 3, 0} << qint64(0) << "Zipped 3 folders";
        QTest::newRow("unzipped, a folder unread") << Mode::unzip << RunTally{1, 1, 0} << qint64(1) << "Unzipped 1 zip";
        QTest::newRow("a failure outweighs the done") << Mode::unzip << RunTally{3, 2, 1} << qint64(0) << "1 zip failed";
        QTest::newRow("nothing done, folders unread") << Mode::zip << RunTally{1, 0, 0} << qint64(2)
                                                      << "2 folders couldn't be read";
    }
    void runEndNotices()
    {
        QFETCH(Mode, mode);
        QFETCH(RunTally, run);
        QFETCH(qint64, unreadable);
        QFETCH(QString, headline);
        FooterText::Facts facts;
        facts.mode = mode;
        facts.phase = Phase::finished;
        facts.items = run.items;
        facts.done = run.done;
        facts.failed = run.failed;
        facts.remaining = run.items - run.done;
        facts.unreadable = unreadable;
        const RunEndNotice notice = RunEndNotice::of(facts, run);
        QCOMPARE(notice.headline, headline);
        // Compared with the summary of the same facts and not with a fixed text, so the notice and
        // the footer cannot drift apart. No locale is passed, so the body must be written in the
        // one that summary falls back on.
        QCOMPARE(notice.body, FooterText::summary(facts));
    }

    void rowDetail_data()
    {
        QTest::addColumn<SidecarItem>("item");
        QTest::addColumn<ItemStatus>("status");
        QTest::addColumn<AfterAction>("after");
        QTest::addColumn<int>("quiet");
        QTest::addColumn<QStringList>("lines");
        const SidecarItem folder = item(SidecarItem::Kind::folder);
        const SidecarItem archive = item(SidecarItem::Kind::archive);
        const QString zipping = "Zipping 500 of 12,345 items…";
        const QString checking = "Testing the zip and checking every file is in it…";
        const QString longStall =
            "No new files for %1. A very large file or a slow or disconnected drive can do this. Cancel stops safely.";
        const QString checkNote = "Big folders take a while to check. Cancel stops safely and keeps the folder.";
        // The lines come before after here, so that after can have a default, but they are
        // streamed in the order of the columns: item, status, after, quiet, lines.
        const auto row = [](const char *name, const SidecarItem &item, const ItemStatus &status, int quiet,
                            QStringList lines, AfterAction after = AfterAction::delete_) {
            QTest::newRow(name) << item << status << after << quiet << lines;
        };
        row("working, files arriving", folder, ItemStatus::working(500), 0, {zipping});
        // For working, the second line appears at 15 s of quiet and turns into the longer text at
        // 120 s, so both limits are tested from either side: 14 and 15, 119 and 120.
        row("working, quiet 14 s", folder, ItemStatus::working(500), 14, {zipping});
        row("working, quiet 15 s", folder, ItemStatus::working(500), 15,
            {zipping, "Still working, no new files for 15s"});
        row("working, quiet 119 s", folder, ItemStatus::working(500), 119,
            {zipping, "Still working, no new files for 1m 59s"});
        row("working, quiet 120 s", folder, ItemStatus::working(500), 120, {zipping, longStall.arg("2m")});
        row("working, quiet 180 s", folder, ItemStatus::working(500), 180, {zipping, longStall.arg("3m")});
        row("unzipping", archive, ItemStatus::working(500), 0, {"Unzipping 500 of 12,345 items…"});
        // The count is capped at itemCount: 250 of 100 shows as 100 of 100.
        row("a count above itemCount shows as full", item(SidecarItem::Kind::folder, 100), ItemStatus::working(250), 0,
            {"Zipping 100 of 100 items…"});
        // The last change then lies about 29 s ahead of now, and the negative span must not show.
        row("a clock behind counts as no quiet", folder, ItemStatus::working(500), -30, {zipping});
        row("checking, quiet 0 s", folder, ItemStatus::checking(), 0, {checking});
        // A check shows its length behind the same line and not on one of its own; 2 s are still
        // left out, 15 s are shown. The note about big folders comes at 180 s.
        row("checking, quiet 2 s", folder, ItemStatus::checking(), 2, {checking});
        row("checking, quiet 15 s", folder, ItemStatus::checking(), 15, {checking + " 15s"});
        row("checking, quiet 120 s", folder, ItemStatus::checking(), 120, {checking + " 2m"});
        row("checking, quiet 179 s", folder, ItemStatus::checking(), 179, {checking + " 2m 59s"});
        row("checking, quiet 180 s", folder, ItemStatus::checking(), 180, {checking + " 3m", checkNote});
        row("removing to the Trash", folder, ItemStatus::removing(), 4, {"Moving the folder to the Trash… 4s"},
            AfterAction::trash);
        row("deleting a zip", archive, ItemStatus::removing(), 0, {"Deleting the zip…"});
        // The status, not the setting, decides the words here: with keep set, a removal in
        // progress still reads as deleting. Trash is the setting that changes them.
        row("deleting a kept source", archive, ItemStatus::removing(), 0, {"Deleting the zip…"}, AfterAction::keep);
        // The size is the one given to doneWith, not the item's 48.3 MB. Files are in plain digits
        // where the items of a running zip are grouped.
        row("done, plain digits", folder, ItemStatus::doneWith(2'400'000), 0,
            {"12345 files → CaptureOne.zip (2.4 MB)"});
        row("unzipped", archive, ItemStatus::doneWith(0), 0, {"Unzipped 12345 files → CaptureOne (Zero KB)"});
        row("failed", folder, ItemStatus::failed("The zip is damaged. Nothing was changed.", false), 0,
            {"The zip is damaged. Nothing was changed."});
        row("pending", folder, ItemStatus::pending(), 0, {"12345 files · 48.3 MB"});
        // Only fileCount drops to 1 while itemCount stays 12345, so the singular has to come from
        // fileCount.
        SidecarItem one = folder, oneZipped = archive;
        one.fileCount = oneZipped.fileCount = 1;
        one.byteSize = 303;
        row("pending, one file", one, ItemStatus::pending(), 0, {"1 file · 303 bytes"});
        row("done, one file", one, ItemStatus::doneWith(1'000), 0, {"1 file → CaptureOne.zip (1 KB)"});
        row("unzipped, one file", oneZipped, ItemStatus::doneWith(303), 0, {"Unzipped 1 file → CaptureOne (303 bytes)"});
    }
    void rowDetail()
    {
        QFETCH(SidecarItem, item);
        QFETCH(ItemStatus, status);
        QFETCH(AfterAction, after);
        QFETCH(int, quiet);
        QFETCH(QStringList, lines);
        // Read once, so that the last change and the moment it is judged at share one clock. A
        // quiet of 14 becomes 14,999 ms, which must still count as 14 whole seconds and stay under
        // the limit of 15.
        const QDateTime now = QDateTime::currentDateTime();
        // a fraction of a second more quiet never counts
        const ItemRow::Values values{"Photos/Day 1", item, status, now.addMSecs(-quiet * 1000 - 999), after, true};
        const ItemRow::Detail detail = ItemRow::detail(values, now, english);
        QStringList shown;
        for (const ItemRow::Line &line : detail.lines)
            shown << line.text;
        QCOMPARE(shown, lines);
        QVERIFY(!detail.beside);
        if (lines.size() > 1)
            QCOMPARE(detail.lines[1].tone, ItemRow::Tone::orange);
        if (status.is<ItemStatus::Failed>())
            QCOMPARE(detail.lines[0].tone, ItemRow::Tone::red);
    }

    // A screen reader hears the state that the icon shows.
    void spokenState_data()
    {
        QTest::addColumn<ItemStatus>("status");
        QTest::addColumn<QStringList>("spoken");
        // A state that the lines do not name is spoken first, as Waiting or Done. Zipping says it
        // already and gets no extra word, and a failure is joined with its message into one text.
        QTest::newRow("pending") << ItemStatus::pending() << QStringList{"Waiting", "12345 files · 48.3 MB"};
        QTest::newRow("working") << ItemStatus::working(163) << QStringList{"Zipping 163 of 12,345 items…"};
        QTest::newRow("done") << ItemStatus::doneWith(2'400'000)
                              << QStringList{"Done", "12345 files → CaptureOne.zip (2.4 MB)"};
        QTest::newRow("failed") << ItemStatus::failed("The zip is damaged. Nothing was changed.", false)
                                << QStringList{"Failed: The zip is damaged. Nothing was changed."};
    }
    void spokenState()
    {
        QFETCH(ItemStatus, status);
        QFETCH(QStringList, spoken);
        const QDateTime now = QDateTime::currentDateTime();
        const ItemRow::Values values{"Day 1", item(SidecarItem::Kind::folder), status, now, AfterAction::keep, true};
        QCOMPARE(ItemRow::spoken(values, ItemRow::detail(values, now, english)), spoken);
    }

    void counterpartNotes_data()
    {
        QTest::addColumn<SidecarItem::Kind>("kind");
        QTest::addColumn<QString>("note");
        QTest::newRow("folder beside a zip") << SidecarItem::Kind::folder << "Replaces the existing CaptureOne.zip";
        QTest::newRow("zip beside a folder")
            << SidecarItem::Kind::archive << "A CaptureOne folder is already here. It goes to the Trash first.";
    }
    void counterpartNotes()
    {
        QFETCH(SidecarItem::Kind, kind);
        QFETCH(QString, note);
        SidecarItem found = item(kind);
        found.hasCounterpart = true;
        const QDateTime now = QDateTime::currentDateTime();
        const ItemRow::Detail detail =
            ItemRow::detail({"Day 1", found, ItemStatus::pending(), now, AfterAction::trash, true}, now, english);
        QVERIFY(detail.beside);
        QCOMPARE(detail.beside->text, note);
        QCOMPARE(detail.beside->tone, ItemRow::Tone::orange);
        // The note comes in addition: the usual line is still there and unchanged.
        QCOMPARE(detail.lines.front().text, "12345 files · 48.3 MB");
    }
};

TOLVANE_TEST_MAIN(WindowTextsTest)
#include "tst_WindowTexts.moc"
