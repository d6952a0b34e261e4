#include "model/RunTally.h"

RunTally RunTally::of(const std::vector<SidecarItem> &items, const ItemStatuses &statuses)
{
    RunTally tally;
    for (const SidecarItem &item : items) {
        const ItemStatus &status = statuses.of(item.path);
        ++tally.items;
        tally.done += status.is<ItemStatus::Done>();
        tally.failed += status.is<ItemStatus::Failed>();
    }
    return tally;
}
