#pragma once

#include "core/SidecarItem.h"
#include "model/ItemStatuses.h"

#include <cstdint>
#include <vector>

// How a set of items stands: done, failed, and the rest. The one count the
// log, the footer, the status records and the notices all give.
struct RunTally {
    std::int64_t items = 0;
    std::int64_t done = 0;
    std::int64_t failed = 0;
    // What the done and the failed items measure, by the scan.
    std::int64_t doneBytes = 0;
    std::int64_t failedBytes = 0;

    // Not reached, or not reached before a cancel.
    std::int64_t left() const { return items - done - failed; }

    static RunTally of(const std::vector<SidecarItem> &items, const ItemStatuses &statuses);
};
