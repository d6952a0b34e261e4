#include "model/StallWatch.h"

#include "model/ByteCountFormat.h"
#include "model/Sleep.h"
#include "model/StepWord.h"
#include "support/ActivityLog.h"
#include "support/Duration.h"

using namespace std::chrono_literals;

StallWatch::StallWatch(const ItemStatuses &statuses, const Clock &clock, std::function<const SidecarItem *()> inWork)
    : statuses_(statuses), clock_(clock), inWork_(std::move(inWork))
{
}

// The watch ends without looking at its owner again.
StallWatch::~StallWatch() { stop_.request_stop(); }

void StallWatch::start()
{
    stop_.request_stop();
    stop_ = std::stop_source();
    logged_.reset();
    watch();
}

void StallWatch::stop() { stop_.request_stop(); }

QCoro::Task<> StallWatch::watch()
{
    const std::stop_token stop = stop_.get_token();
    // A stopped sleep ends the watch before it looks at its owner, which may
    // be gone by the time the stop wakes it.
    while (co_await sleepFor(5s, stop))
        pass();
}

void StallWatch::pass()
{
    const SidecarItem *item = inWork_();
    if (!item)
        return;
    const QDateTime now = clock_.now();
    const qint64 idleMs = statuses_.lastActivity().msecsTo(now);
    if (idleMs < 30'000) {
        logged_.reset();
        return;
    }
    if (logged_ && logged_->msecsTo(now) < 120'000)
        return;
    logged_ = now;
    const ItemStatus &status = statuses_.of(item->url);
    QString step = stepWord(*item, status);
    if (const auto *working = status.as<ItemStatus::Working>())
        step += QStringLiteral(" (%1 of %2 items)").arg(fileCountText(working->done), fileCountText(item->itemCount));
    ActivityLog::shared().log(QStringLiteral("  No progress for %1 while %2")
                                  .arg(Duration::logDescription(std::chrono::seconds(idleMs / 1000)), step));
}
