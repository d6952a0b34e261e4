/*
 * Measures how far a run has come and notices when it stands still. countRunSet adds up the whole
 * set once, countFinished adds each item as it ends, and runProgress and runBytesDone add the
 * share of the active item that completion reads from its status. timeRemaining extrapolates from
 * that. The stall watch wakes every five seconds and logs when the last activity is too long ago.
 */
#include "AppModel.h"

#include "ByteCountFormat.h"
#include "Saturating.h"
#include "Sleep.h"
#include "ActivityLog.h"
#include "Duration.h"

#include <algorithm>

using namespace std::chrono_literals;

namespace {

// Every entry of an item counts as much as this many bytes of data.
constexpr double entryWeight = 16384;

// 100 entries with 10,000,000 bytes weigh 1,638,400 + 10,000,000 = 11,638,400, so a folder of many
// tiny files isn't taken for almost no work.
double weight(const SidecarItem &item) { return double(item.itemCount) * entryWeight + double(item.byteSize); }

} // namespace

// Making the result fills the first 85 percent, checking stands at 0.85 and removing at 0.95. With
// 40 of 80 entries done the share is 0.85 × 0.5 = 0.425.
double AppModel::completion(const SidecarItem &item) const
{
    if (runFinished_.count(item.url))
        return 1;
    const ItemStatus status = statusOf(item.url);
    // The min keeps the share at 0.85 if more entries are reported than were counted.
    if (const auto *working = status.as<ItemStatus::Working>())
        return 0.85 * double(std::min(working->done, item.itemCount)) / double(item.itemCount);
    if (status.is<ItemStatus::Checking>())
        return 0.85;
    if (status.is<ItemStatus::Removing>())
        return 0.95;
    // Ended, but not yet counted among the finished: the count must not dip.
    if (status.is<ItemStatus::Done>() || status.is<ItemStatus::Failed>())
        return 1;
    return 0;
}

void AppModel::countRunSet()
{
    // Also clears the finished sums and the active index, so this must come before the first
    // countFinished of a run.
    runSums_ = {};
    for (const SidecarItem &item : *runSet_) {
        runSums_.weight += weight(item);
        runSums_.bytes = saturatingAdd(runSums_.bytes, item.byteSize);
    }
}

// Call once per item, together with its entry in runFinished_; a second call would count it twice.
void AppModel::countFinished(const SidecarItem &item)
{
    runSums_.finishedWeight += weight(item);
    runSums_.finishedBytes = saturatingAdd(runSums_.finishedBytes, item.byteSize);
}

// Items before the one in work are finished and those after it untouched, so
// only the one in work is looked at.
double AppModel::runProgress() const
{
    double done = runSums_.finishedWeight;
    // The active index stays on an item after it has been counted as finished, until the next one
    // starts. Without this test its weight would be added twice.
    if (runSums_.active && !runFinished_.count((*runSet_)[*runSums_.active].url)) {
        const SidecarItem &item = (*runSet_)[*runSums_.active];
        done += weight(item) * completion(item);
    }
    return runSums_.weight > 0 ? done / runSums_.weight : 0;
}

std::int64_t AppModel::runBytesDone() const
{
    std::int64_t done = runSums_.finishedBytes;
    if (runSums_.active && !runFinished_.count((*runSet_)[*runSums_.active].url)) {
        const SidecarItem &item = (*runSet_)[*runSums_.active];
        // For an item of 1,000,000 bytes being checked, this adds 850,000.
        done = saturatingAdd(done, saturatingBytes(double(item.byteSize) * completion(item)));
    }
    return done;
}

std::int64_t AppModel::runBytesTotal() const { return runSums_.bytes; }

std::optional<double> AppModel::timeRemaining(const QDateTime &at) const
{
    if (!runStarted_)
        return std::nullopt;
    const double elapsed = double(runStarted_->msecsTo(at)) / 1000.0;
    const double progress = runProgress();
    // Too early, the division by a tiny progress would give wild figures. After 60 seconds at 0.25
    // the estimate is 60 × 0.75 / 0.25 = 180 seconds.
    if (elapsed < 30 || progress < 0.02 || progress >= 1)
        return std::nullopt;
    return elapsed * (1 - progress) / progress;
}

QString AppModel::stepWord(const SidecarItem &item) const
{
    const ItemStatus status = statusOf(item.url);
    if (status.is<ItemStatus::Working>())
        return item.kind == SidecarItem::Kind::folder ? QStringLiteral("zipping") : QStringLiteral("unzipping");
    if (status.is<ItemStatus::Checking>())
        return QStringLiteral("checking");
    if (status.is<ItemStatus::Removing>())
        return QStringLiteral("removing");
    // Also the answer for Pending, Done and Failed, so ask before the status leaves the step.
    return QStringLiteral("starting");
}

QCoro::Task<> AppModel::logStalls()
{
    // Taken once at the start: run must put a fresh stop source in stallWatch_ before calling
    // this.
    const std::stop_token stop = stallWatch_.get_token();
    stallLogged_.reset();
    // A stopped sleep ends the watch before it looks at the model, which may
    // be gone by the time the stop wakes it.
    while (co_await sleepFor(5s, stop))
        stallPass();
}

void AppModel::stallPass()
{
    const SidecarItem *item = activeItem_ ? scannedItem(*activeItem_) : nullptr;
    if (!item)
        return;
    const QDateTime now = now_();
    const qint64 idleMs = lastActivity_.msecsTo(now);
    if (idleMs < 30'000) {
        // Activity ends the stall, so the next one is logged as soon as it reaches 30 seconds.
        stallLogged_.reset();
        return;
    }
    // One long stall is logged at about 30 seconds, then no more than once in two minutes.
    if (stallLogged_ && stallLogged_->msecsTo(now) < 120'000)
        return;
    stallLogged_ = now;
    QString step = stepWord(*item);
    if (const auto *working = statusOf(item->url).as<ItemStatus::Working>())
        step += QStringLiteral(" (%1 of %2 items)").arg(fileCountText(working->done), fileCountText(item->itemCount));
    ActivityLog::shared().log(QStringLiteral("  No progress for %1 while %2")
                                  .arg(Duration::logDescription(std::chrono::seconds(idleMs / 1000)), step));
}
