#pragma once

#include "core/ItemStatus.h"
#include "core/SidecarItem.h"

#include <cstdint>
#include <optional>
#include <vector>

// A run's progress: sums over its items, kept as they finish, so that reading
// it costs the same at 20,000 items as at 20. Every entry of an item counts
// as much as 16 KB of data, so a folder of many small files moves the bar.
class RunSums {
public:
    RunSums() = default;
    explicit RunSums(const std::vector<SidecarItem> &items);

    // An item in work and where it stands.
    struct InWork {
        const SidecarItem &item;
        const ItemStatus &status;
    };

    void finish(const SidecarItem &item);

    // How far the run is, from 0 to 1, and its bytes done, with the items in
    // work, not yet finished, counted as far as their statuses say.
    double progress(const std::vector<InWork> &inWork) const;
    std::int64_t bytesDone(const std::vector<InWork> &inWork) const;
    std::int64_t bytes() const { return bytes_; }

    // Seconds left at that pace, once the run has gone long and far enough to tell.
    static std::optional<double> timeRemaining(double elapsedSeconds, double progress);

    // How far an item in work is by its status, from 0 to 1.
    static double completion(const SidecarItem &item, const ItemStatus &status);

private:
    double weight_ = 0, finishedWeight_ = 0;
    std::int64_t bytes_ = 0, finishedBytes_ = 0;
};
