#include "model/FooterText.h"

#include "core/ModeWords.h"
#include "model/ByteCountFormat.h"
#include "model/ItemRow.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace FooterText {
namespace {

const QString separator = QStringLiteral(" · ");

QString finishedSummary(const Facts &facts)
{
    QStringList parts;
    if (facts.wasCancelled)
        parts << QStringLiteral("Cancelled");
    parts << QStringLiteral("%1 %2").arg(facts.done).arg(ModeWords::of(facts.mode).done);
    if (facts.failed > 0)
        parts << QStringLiteral("%1 failed").arg(facts.failed);
    if (const std::int64_t left = facts.remaining - facts.failed; left > 0)
        parts << QStringLiteral("%1 left").arg(left);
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
        facts.runBytesDone = run.bytesDone();
        facts.runBytesTotal = run.bytesTotal();
        facts.timeRemaining = run.timeRemaining(now);
    } else {
        for (const SidecarItem &item : model.items()) {
            ++facts.items;
            const ItemStatus &status = model.statusOf(item.url);
            if (status.is<ItemStatus::Done>())
                ++facts.done;
            else
                ++facts.remaining;
            if (status.is<ItemStatus::Failed>())
                ++facts.failed;
        }
        facts.totalBytes = model.totalBytes();
        facts.unreadable = model.unreadableCount();
    }
    facts.elapsed = run.elapsed();
    return facts;
}

QString quantity(std::int64_t n, AppModel::Mode mode) { return counted(n, ModeWords::of(mode).noun); }

QString counted(std::int64_t n, const QString &noun)
{
    return QStringLiteral("%1 %2%3").arg(n).arg(noun, n == 1 ? QString() : QStringLiteral("s"));
}

QString roughly(double seconds, const QLocale &locale)
{
    if (seconds < 60)
        return QStringLiteral("less than a minute left");
    if (seconds < 600)
        return QStringLiteral("about %1 min left").arg(std::llround(seconds / 60));
    if (seconds < 3600)
        return QStringLiteral("about %1 min left").arg(5 * std::llround(seconds / 300));
    const double hours = std::round(seconds / 360) / 10; // one fraction digit at most
    return QStringLiteral("about %1 hr left").arg(locale.toString(hours, 'f', hours == std::floor(hours) ? 0 : 1));
}

QString startButtonTitle(const Facts &facts)
{
    const std::int64_t n = facts.remaining;
    const ModeWords &words = ModeWords::of(facts.mode);
    if (n == 0 && facts.items > 0)
        return QStringLiteral("All %1").arg(words.Done);
    if (facts.phase == AppModel::Phase::finished && n > 0)
        return QStringLiteral("%1 %2 Remaining").arg(words.verb).arg(n);
    return QStringLiteral("%1 %2 %3").arg(words.verb).arg(n).arg(n == 1 ? words.Noun : words.Nouns);
}

QStringList runningParts(const Facts &facts, const QLocale &locale)
{
    if (facts.wasCancelled)
        return {QStringLiteral("Cancelling…")};
    const std::int64_t m = facts.runSet;
    QStringList parts;
    if (facts.runInWork > 1)
        parts << QStringLiteral("%1 of %2 done").arg(facts.runFinished).arg(m)
              << QStringLiteral("%1 in work").arg(facts.runInWork);
    else
        parts << QStringLiteral("%1 %2 of %3")
                     .arg(ModeWords::of(facts.mode).Noun)
                     .arg(std::min(facts.runFinished + 1, m))
                     .arg(m);
    if (facts.runBytesTotal > 0)
        parts << QStringLiteral("%1 of %2")
                     .arg(byteCountText(facts.runBytesDone, locale), byteCountText(facts.runBytesTotal, locale));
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
    case AppModel::Phase::idle:
    case AppModel::Phase::scanning: return {};
    case AppModel::Phase::ready: {
        QStringList parts;
        if (facts.items > 0)
            parts << QStringLiteral("%1 · %2%3")
                         .arg(quantity(facts.items, facts.mode), byteCountText(facts.totalBytes, locale),
                              ModeWords::of(facts.mode).sizeSuffix);
        if (facts.unreadable > 0)
            parts << counted(facts.unreadable, QStringLiteral("folder")) + QStringLiteral(" couldn't be read");
        return parts.join(separator);
    }
    case AppModel::Phase::running: return runningSummary(facts, locale);
    case AppModel::Phase::finished: return finishedSummary(facts);
    }
    return {};
}

} // namespace FooterText
