#include "model/StallWatch.h"

#include "model/ByteCountFormat.h"
#include "model/Sleep.h"
#include "model/StepWord.h"
#include "support/Duration.h"

using namespace std::chrono_literals;

StallWatch::StallWatch(const ItemStatuses &statuses, const Clock &clock, InWork inWork, Log log)
    : statuses_(statuses), clock_(clock), inWork_(std::move(inWork)), log_(std::move(log))
{
}

// The watch ends without looking at its owner again.
StallWatch::~StallWatch() { stop_.request_stop(); }

void StallWatch::start(AppModelTypes::Mode mode)
{
    mode_ = mode;
    stop_.request_stop();
    stop_ = std::stop_source();
    logged_.clear();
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
    const QDateTime now = clock_.now();
    std::map<std::filesystem::path, QDateTime> logged;
    for (const SidecarItem *item : inWork_()) {
        const qint64 idleMs = statuses_.lastActivity(item->path).msecsTo(now);
        if (idleMs < 30'000)
            continue;
        const auto before = logged_.find(item->path);
        if (before != logged_.end() && before->second.msecsTo(now) < 120'000) {
            logged.insert(*before);
            continue;
        }
        logged.emplace(item->path, now);
        const ItemStatus &status = statuses_.of(item->path);
        QString step = stepWord(mode_, status);
        if (const auto *working = status.as<ItemStatus::Working>())
            step +=
                QStringLiteral(" (%1 of %2 items)").arg(fileCountText(working->done), fileCountText(item->itemCount));
        log_(*item, QStringLiteral("  No progress for %1 while %2")
                        .arg(Duration::logDescription(std::chrono::seconds(idleMs / 1000)), step));
    }
    // An item that moved again, or left work, starts afresh.
    logged_ = std::move(logged);
}
