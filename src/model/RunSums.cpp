/*
 * Keeps running totals of weight and bytes, so a reading only has to add the few items in work to
 * what has finished. Progress goes by weight, which counts entries as well as data, while the byte
 * figures go by size alone. An item passed to finish must no longer be among those in work, or it
 * counts twice.
 */
#include "model/RunSums.h"

#include "core/Saturating.h"

#include <algorithm>

namespace {

constexpr double entryWeight = 16384;

double weight(const SidecarItem &item) { return double(item.itemCount) * entryWeight + double(item.byteSize); }

} // namespace

RunSums::RunSums(const std::vector<SidecarItem> &items)
{
    for (const SidecarItem &item : items) {
        weight_ += weight(item);
        bytes_ = saturatingAdd(bytes_, item.byteSize);
    }
}

void RunSums::finish(const SidecarItem &item)
{
    finishedWeight_ += weight(item);
    finishedBytes_ = saturatingAdd(finishedBytes_, item.byteSize);
}

double RunSums::completion(const SidecarItem &item, const ItemStatus &status)
{
    // The cap keeps a count above the scan's from passing 0.85, where checking begins; 50 of 200
    // entries give 0.2125.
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

double RunSums::progress(const std::vector<InWork> &inWork) const
{
    double done = finishedWeight_;
    for (const InWork &one : inWork)
        done += weight(one.item) * completion(one.item, one.status);
    // An empty run, or one of weightless items, reads as 0 rather than dividing by zero.
    return weight_ > 0 ? done / weight_ : 0;
}

std::int64_t RunSums::bytesDone(const std::vector<InWork> &inWork) const
{
    std::int64_t done = finishedBytes_;
    for (const InWork &one : inWork)
        done = saturatingAdd(done, saturatingBytes(double(one.item.byteSize) * completion(one.item, one.status)));
    return done;
}

std::optional<double> RunSums::timeRemaining(double elapsedSeconds, double progress)
{
    if (elapsedSeconds < 30 || progress < 0.02 || progress >= 1)
        return std::nullopt;
    // Assumes the average pace so far holds: 60 seconds at 0.25 leave 60 * 0.75 / 0.25 = 180.
    return elapsedSeconds * (1 - progress) / progress;
}
