/*
 * Makes the footer's texts from one reading of the model. Facts::of copies what they need out of
 * the model and its run, and the other functions work from those facts, or from a plain number,
 * without going back to the model. summary chooses by phase and hands a run under way to
 * runningSummary and an ended one to finishedSummary. The words go through say for their
 * translation, with pick choosing between the folder and the zip wording.
 */
#include "model/FooterText.h"

#include "core/ModeWords.h"
#include "model/ByteCountFormat.h"
#include "model/ItemRow.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace FooterText {
namespace {

const QString separator = QStringLiteral(" · ");

QString say(const char *text, std::int64_t n = -1)
{
    // The -1 is Qt's value for no count, which leaves a %n in the text unfilled. The texts come in
    // wrapped in the QT_TRANSLATE macros so that lupdate finds them under this same context; a
    // bare literal would stay untranslated.
    return QCoreApplication::translate("FooterText", text, nullptr, int(n));
}

// Whole texts for what a mode takes, folders or zips, so that a language
// can word them its own way.
const char *pick(AppModel::Mode mode, const char *folders, const char *zips)
{
    return mode == AppModel::Mode::zip ? folders : zips;
}

QString finishedSummary(const Facts &facts, const QLocale &locale)
{
    // With 10 folders, 7 zipped, 1 failed and 125.4 seconds gone, this reads "7 zipped · 1 failed
    // · 2 left · 2m 5s".
    QStringList parts;
    if (facts.wasCancelled)
        parts << say(QT_TRANSLATE_NOOP("FooterText", "Cancelled"));
    if (facts.mode == AppModel::Mode::check) {
        parts << say(QT_TRANSLATE_N_NOOP("FooterText", "%Ln sound (%1)"), facts.done)
                     .arg(shownByteCount(facts.doneBytes, locale));
        if (facts.failed > 0)
            parts << say(QT_TRANSLATE_N_NOOP("FooterText", "%Ln damaged (%1)"), facts.failed)
                         .arg(shownByteCount(facts.failedBytes, locale));
    } else {
        parts << say(pick(facts.mode, QT_TRANSLATE_N_NOOP("FooterText", "%Ln zipped"),
                          QT_TRANSLATE_N_NOOP("FooterText", "%Ln unzipped")),
                     facts.done);
        if (facts.failed > 0)
            parts << say(QT_TRANSLATE_N_NOOP("FooterText", "%Ln failed"), facts.failed);
    }
    // remaining counts whatever isn't done, failures among it. They have their own part above, so
    // they are taken off here: 3 remaining with 1 failed leaves 2.
    if (const std::int64_t left = facts.remaining - facts.failed; left > 0)
        parts << say(QT_TRANSLATE_N_NOOP("FooterText", "%Ln left"), left);
    // Under one second the part is left out, as it would read "0s".
    if (facts.elapsed && *facts.elapsed >= std::chrono::seconds(1)) // a fraction of the last second is dropped
        parts << ItemRow::format(std::chrono::duration_cast<std::chrono::seconds>(*facts.elapsed).count());
    return parts.join(separator);
}

} // namespace

Facts Facts::of(const AppModel &model, const QDateTime &now)
{
    Facts facts;
    facts.mode = model.mode();
    facts.phase = model.phase();
    const RunController &run = model.runner();
    facts.wasCancelled = run.wasCancelled();
    facts.runSet = std::int64_t(run.items().size());
    facts.runFinished = std::int64_t(run.finishedCount());
    facts.runInWork = std::int64_t(run.inWork().size());
    // Each side walks every item with a status lookup: a run reads only its own.
    if (facts.phase == AppModel::Phase::running) {
        // Just one side is filled; the fields of the other keep their zeros. A text for a running
        // phase can't rely on the tallies, nor one for another phase on the run's bytes.
        facts.runBytesDone = run.bytesDone();
        facts.runBytesTotal = run.bytesTotal();
        facts.timeRemaining = run.timeRemaining(now);
    } else {
        const RunTally tally = model.tally();
        facts.items = tally.items;
        facts.done = tally.done;
        // Failed items stay in, so the start button counts them among what it offers to do again.
        facts.remaining = tally.items - tally.done;
        facts.failed = tally.failed;
        facts.doneBytes = tally.doneBytes;
        facts.failedBytes = tally.failedBytes;
        facts.totalBytes = model.totalBytes();
        facts.unreadable = model.unreadableCount();
    }
    // Read in every phase, since the finished summary needs it after the run has ended.
    facts.elapsed = run.elapsed();
    facts.foldersLookedIn = model.foldersLookedIn();
    return facts;
}

QString quantity(std::int64_t n, AppModel::Mode mode)
{
    return say(
        pick(mode, QT_TRANSLATE_N_NOOP("FooterText", "%Ln folder(s)"), QT_TRANSLATE_N_NOOP("FooterText", "%Ln zip(s)")),
        n);
}

QString files(std::int64_t n) { return say(QT_TRANSLATE_N_NOOP("FooterText", "%Ln file(s)"), n); }

QString items(std::int64_t n) { return say(QT_TRANSLATE_N_NOOP("FooterText", "%Ln item(s)"), n); }

QString unreadable(std::int64_t n)
{
    return say(QT_TRANSLATE_N_NOOP("FooterText", "%Ln folder(s) couldn't be read"), n);
}

QString roughly(double seconds, const QLocale &locale)
{
    if (seconds < 60)
        return say(QT_TRANSLATE_NOOP("FooterText", "less than a minute left"));
    const char *minutes = QT_TRANSLATE_NOOP("FooterText", "about %1 min left");
    // Rounded to the nearest minute: 440 seconds are 7.3 minutes and read as 7. Just below 600 it
    // gives 10, the same as the next step starts with.
    if (seconds < 600)
        return say(minutes).arg(std::llround(seconds / 60));
    // From ten minutes on the estimate moves in steps of five: 800 / 300 is 2.67, which rounds to
    // 3 and shows 15 min.
    if (seconds < 3600)
        return say(minutes).arg(5 * std::llround(seconds / 300));
    // Dividing by 360 counts tenths of an hour: 5500 seconds give 15.3, rounded to 15, so 1.5 hr.
    // A whole number such as 1.0 is shown without its fraction.
    const double hours = std::round(seconds / 360) / 10; // one fraction digit at most
    return say(QT_TRANSLATE_NOOP("FooterText", "about %1 hr left"))
        .arg(locale.toString(hours, 'f', hours == std::floor(hours) ? 0 : 1));
}

QString startButtonTitle(const Facts &facts)
{
    const std::int64_t n = facts.remaining;
    const AppModel::Mode mode = facts.mode;
    if (mode == AppModel::Mode::check) {
        // Nothing remaining means all checked only if there were items at all; an empty list falls
        // through to the title with a count of 0.
        if (n == 0 && facts.items > 0)
            return say(QT_TRANSLATE_NOOP("FooterText", "All Checked"));
        if (facts.phase == AppModel::Phase::finished && n > 0)
            return say(QT_TRANSLATE_N_NOOP("FooterText", "Check %Ln Remaining"), n);
        return say(QT_TRANSLATE_N_NOOP("FooterText", "Check %Ln Zip(s)"), n);
    }
    // The same order as for a check: first all done, then a rest after a finished run, then the
    // plain count.
    if (n == 0 && facts.items > 0)
        return say(
            pick(mode, QT_TRANSLATE_NOOP("FooterText", "All Zipped"), QT_TRANSLATE_NOOP("FooterText", "All Unzipped")));
    if (facts.phase == AppModel::Phase::finished && n > 0)
        return say(pick(mode, QT_TRANSLATE_N_NOOP("FooterText", "Zip %Ln Remaining"),
                        QT_TRANSLATE_N_NOOP("FooterText", "Unzip %Ln Remaining")),
                   n);
    return say(pick(mode, QT_TRANSLATE_N_NOOP("FooterText", "Zip %Ln Folder(s)"),
                    QT_TRANSLATE_N_NOOP("FooterText", "Unzip %Ln Zip(s)")),
               n);
}

QStringList runningParts(const Facts &facts, const QLocale &locale)
{
    // Once cancelled, the counts and the time left no longer matter to the reader, so this one
    // text stands in for all the parts.
    if (facts.wasCancelled)
        return {say(QT_TRANSLATE_NOOP("FooterText", "Cancelling…"))};
    const std::int64_t m = facts.runSet;
    QStringList parts;
    // With several in work no single item is the current one, so the finished ones are counted
    // instead. With one, the current item is the one after those finished: 2 finished of 12 gives
    // "Folder 3 of 12". The cap at the set's size keeps the moment after the last item from
    // reading "13 of 12".
    if (facts.runInWork > 1)
        parts << say(QT_TRANSLATE_NOOP("FooterText", "%1 of %2 done")).arg(facts.runFinished).arg(m)
              << say(QT_TRANSLATE_N_NOOP("FooterText", "%Ln in work"), facts.runInWork);
    else
        parts << say(pick(facts.mode, QT_TRANSLATE_NOOP("FooterText", "Folder %1 of %2"),
                          QT_TRANSLATE_NOOP("FooterText", "Zip %1 of %2")))
                     .arg(std::min(facts.runFinished + 1, m))
                     .arg(m);
    // A run with no bytes to count would read as nothing of nothing, so the part is left out.
    if (facts.runBytesTotal > 0)
        parts << say(QT_TRANSLATE_NOOP("FooterText", "%1 of %2"))
                     .arg(shownByteCount(facts.runBytesDone, locale), shownByteCount(facts.runBytesTotal, locale));
    if (facts.timeRemaining)
        parts << roughly(*facts.timeRemaining, locale);
    return parts;
}

QString runningSummary(const Facts &facts, const QLocale &locale)
{
    return runningParts(facts, locale).join(separator);
}

QString summary(const Facts &facts, const QLocale &locale)
{
    switch (facts.phase) {
    case AppModel::Phase::idle: return {};
    case AppModel::Phase::scanning:
        // Nothing is said until the scan has counted its first folder.
        if (facts.foldersLookedIn < 1)
            return {};
        return say(QT_TRANSLATE_N_NOOP("FooterText", "Looked in %n folder(s)"), facts.foldersLookedIn);
    case AppModel::Phase::ready: {
        QStringList parts;
        // Either part can be missing: a scan that found no items but met unreadable folders still
        // reports those, and one with neither gives an empty text.
        if (facts.items > 0)
            parts << QStringLiteral("%1 · %2").arg(
                quantity(facts.items, facts.mode),
                ModeWords::shown(facts.mode).size.arg(shownByteCount(facts.totalBytes, locale)));
        if (facts.unreadable > 0)
            parts << unreadable(facts.unreadable);
        return parts.join(separator);
    }
    case AppModel::Phase::running: return runningSummary(facts, locale);
    case AppModel::Phase::finished: return finishedSummary(facts, locale);
    }
    // Reached just by a value that no case names. The switch has no default, so a compiler can
    // warn when a phase is added without a text.
    return {};
}

} // namespace FooterText
