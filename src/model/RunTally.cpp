/*
 * Counts a set of items afresh from their current statuses on each call, keeping nothing between
 * calls. An item neither done nor failed raises only the total, which is how left() comes to
 * include it.
 */
#include "model/RunTally.h"

#include "core/Saturating.h"

RunTally RunTally::of(const std::vector<SidecarItem> &items, const ItemStatuses &statuses)
{
    RunTally tally;
    for (const SidecarItem &item : items) {
        const ItemStatus &status = statuses.of(item.path);
        ++tally.items;
        if (status.is<ItemStatus::Done>()) {
            ++tally.done;
            tally.doneBytes = saturatingAdd(tally.doneBytes, item.byteSize);
        } else if (status.is<ItemStatus::Failed>()) {
            ++tally.failed;
            tally.failedBytes = saturatingAdd(tally.failedBytes, item.byteSize);
        }
    }
    return tally;
}
