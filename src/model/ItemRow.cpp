/*
 * Turns a row's values and the time of drawing into the texts the row shows and speaks. detail
 * chooses by status: a row in work goes through working, which adds how long it has been quiet and
 * a note once that grows long, while the others get a line of their own. spoken starts from a
 * detail already made and puts the state into words. Nothing is kept between calls, so a shown
 * time moves on when the caller asks again with a later one.
 */
#include "model/ItemRow.h"

#include "core/ModeWords.h"
#include "core/Names.h"
#include "model/ByteCountFormat.h"

#include <QCoreApplication>

#include <algorithm>

namespace ItemRow {
namespace {

const QString archiveName = QString::fromUtf8(Names::archive);
const QString folderName = QString::fromUtf8(Names::folder);

QString say(const char *text, int n = -1) { return QCoreApplication::translate("ItemRow", text, nullptr, n); }

std::optional<QString> stallNote(std::int64_t quiet)
{
    // Silent up to 14 seconds, a short note from 15 to 119, and from 120 the longer one with
    // likely causes. At 75 seconds it reads "Still working, no new files for 1m 15s".
    if (quiet < 15)
        return std::nullopt;
    if (quiet < 120)
        return say(QT_TRANSLATE_NOOP("ItemRow", "Still working, no new files for %1")).arg(format(quiet));
    return say(QT_TRANSLATE_NOOP("ItemRow",
                                 "No new files for %1. A very large file or a slow or disconnected drive can "
                                 "do this. Cancel stops safely."))
        .arg(format(quiet));
}

std::optional<QString> checkNote(std::int64_t quiet)
{
    // A check can wait longer for its note, as its row shows the quiet time from the third second
    // on anyway.
    if (quiet < 180)
        return std::nullopt;
    return say(
        QT_TRANSLATE_NOOP("ItemRow", "Big folders take a while to check. Cancel stops safely and keeps the folder."));
}

// An item in work: its text, the quiet time when asked for, and the note.
Detail working(const QString &text, bool showsElapsed, const std::optional<QString> &note, std::int64_t quiet)
{
    Detail detail;
    // Under three seconds the text stands alone; at 5 it gains " 5s" at its end.
    detail.lines.push_back({showsElapsed && quiet >= 3 ? text + u' ' + format(quiet) : text});
    if (note)
        detail.lines.push_back({*note, Tone::orange, 2});
    return detail;
}

} // namespace

QString format(std::int64_t seconds)
{
    // 7320 seconds split into 2 hours, 2 minutes and no rest, which gives "2h 2m".
    const std::int64_t hours = seconds / 3600, minutes = seconds % 3600 / 60, rest = seconds % 60;
    QStringList parts;
    if (hours)
        parts << say(QT_TRANSLATE_NOOP("ItemRow", "%1h")).arg(hours);
    if (minutes)
        parts << say(QT_TRANSLATE_NOOP("ItemRow", "%1m")).arg(minutes);
    // When nothing else was written the seconds are, zero or not, so 0 reads "0s" rather than an
    // empty text.
    if (rest || parts.isEmpty())
        parts << say(QT_TRANSLATE_NOOP("ItemRow", "%1s")).arg(rest);
    return parts.join(u' ');
}

std::int64_t quietSeconds(const QDateTime &lastActivity, const QDateTime &now)
{
    // msecsTo cut toward zero; a clock that runs behind counts as no time at all
    return std::max<std::int64_t>(0, lastActivity.msecsTo(now) / 1000);
}

std::int64_t shownCount(const Values &values)
{
    const auto *working = values.status.as<ItemStatus::Working>();
    // The item's count comes from the scan, and a folder may have grown since. The cap keeps the
    // row from saying more items are done than there are. A row with another status counts as 0.
    return working ? std::min(working->done, values.item.itemCount) : 0;
}

bool inWork(const ItemStatus &status)
{
    // detail measures the quiet time just for these; a new status for a step in progress has to be
    // added here, or its time would stay at 0.
    return status.is<ItemStatus::Working>() || status.is<ItemStatus::Checking>() || status.is<ItemStatus::Removing>();
}

Detail detail(const Values &values, const QDateTime &now, const QLocale &locale)
{
    const SidecarItem &item = values.item;
    const bool archive = item.kind == SidecarItem::Kind::archive;
    const ItemStatus &status = values.status;
    // Only a row in work tells how long it has been quiet; the time costs a
    // time-zone lookup, too much for every row of a long list.
    const std::int64_t quiet = inWork(status) ? quietSeconds(values.lastActivity, now) : 0;

    if (status.is<ItemStatus::Working>()) {
        // A check uses its own verb; otherwise the verb follows the item's kind, zipping for a
        // folder and unzipping for a zip.
        const QString text =
            say(QT_TRANSLATE_NOOP("ItemRow", "%1 %2 of %3 items…"))
                .arg((values.checking ? ModeWords::shown(AppModelTypes::Mode::check) : ModeWords::shown(item)).doing)
                .arg(locale.toString(qlonglong(shownCount(values))), locale.toString(qlonglong(item.itemCount)));
        // The time isn't put after the count, since stallNote names it when it matters.
        return working(text, false, stallNote(quiet), quiet);
    }
    if (status.is<ItemStatus::Checking>())
        return working(say(QT_TRANSLATE_NOOP("ItemRow", "Testing the zip and checking every file is in it…")), true,
                       checkNote(quiet), quiet);
    if (status.is<ItemStatus::Removing>()) {
        const bool trash = values.after == AfterAction::trash;
        const QString text = say(archive ? (trash ? QT_TRANSLATE_NOOP("ItemRow", "Moving the zip to the Trash…")
                                                  : QT_TRANSLATE_NOOP("ItemRow", "Deleting the zip…"))
                                         : (trash ? QT_TRANSLATE_NOOP("ItemRow", "Moving the folder to the Trash…")
                                                  : QT_TRANSLATE_NOOP("ItemRow", "Deleting the folder…")));
        // No note here, however long it takes; the time alone shows that the step goes on.
        return working(text, true, std::nullopt, quiet);
    }
    // Has to come before the general Done branch, which would name a result that a check doesn't
    // make.
    if (status.is<ItemStatus::Done>() && values.checking)
        return {{{say(QT_TRANSLATE_NOOP("ItemRow", "Sound"))}}, std::nullopt};
    if (const auto *done = status.as<ItemStatus::Done>()) {
        const QString text = say(archive ? QT_TRANSLATE_N_NOOP("ItemRow", "Unzipped %n file(s) → %1 (%2)")
                                         : QT_TRANSLATE_N_NOOP("ItemRow", "%n file(s) → %1 (%2)"),
                                 int(item.fileCount))
                                 .arg(archive ? folderName : archiveName, shownByteCount(done->size, locale));
        return {{{text}}, std::nullopt};
    }
    if (const auto *failure = status.as<ItemStatus::Failed>())
        return {{{failure->shown, Tone::red, 3}}, std::nullopt};

    // Whatever status none of the branches above took is shown as pending: the number of files and
    // their size, with a note of what lies beside.
    Detail pending{{{say(QT_TRANSLATE_N_NOOP("ItemRow", "%n file(s) · %1"), int(item.fileCount))
                         .arg(shownByteCount(item.byteSize, locale))}},
                   std::nullopt};
    if (!values.checking) // a check leaves what is beside alone
        pending.beside = counterpartNote(item);
    return pending;
}

QStringList spoken(const Values &values, const Detail &detail)
{
    // values and detail must belong to the same row: for a failed item the first line is rewritten
    // below, so the detail needs at least one. The red message then becomes "Failed: " and the
    // message, since the colour can't be heard.
    QStringList lines;
    for (const Line &line : detail.lines)
        lines << line.text;
    if (detail.beside)
        lines << detail.beside->text;
    // an item in work says what it is doing already
    const ItemStatus &status = values.status;
    // A pending row is heard as "Waiting", then its files and size, then the note on what lies
    // beside it.
    if (status.is<ItemStatus::Pending>())
        lines.prepend(say(QT_TRANSLATE_NOOP("ItemRow", "Waiting")));
    else if (status.is<ItemStatus::Done>() && !values.checking) // "Sound" says it
        lines.prepend(say(QT_TRANSLATE_NOOP("ItemRow", "Done")));
    else if (const auto *failure = status.as<ItemStatus::Failed>())
        lines.first() = say(QT_TRANSLATE_NOOP("ItemRow", "Failed: %1")).arg(failure->shown);
    return lines;
}

std::optional<Line> counterpartNote(const SidecarItem &item)
{
    // Tested first, as such an item has no folder at its path yet, and finishing the removal
    // matters more than what is beside it.
    if (item.onlyOutgoing)
        return Line{say(QT_TRANSLATE_NOOP("ItemRow", "Left hidden by a removal that was cut short. The run finishes it.")),
                    Tone::orange, 2};
    if (!item.hasCounterpart)
        return std::nullopt;
    // The text for a zip doesn't promise the Trash: an older zip can also be kept under another
    // name, which is known once the new one is installed.
    return Line{item.kind == SidecarItem::Kind::archive
                    ? say(QT_TRANSLATE_NOOP("ItemRow", "A %1 folder is already here. It goes to the Trash first."))
                          .arg(folderName)
                    : say(QT_TRANSLATE_NOOP("ItemRow", "Replaces the existing %1")).arg(archiveName),
                Tone::orange, 2};
}

} // namespace ItemRow
