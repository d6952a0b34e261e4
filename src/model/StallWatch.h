#pragma once

#include "core/AppModelTypes.h"
#include "core/SidecarItem.h"
#include "model/Clock.h"
#include "model/ItemStatuses.h"

#include <QDateTime>
#include <qcoro/qcorotask.h>

#include <filesystem>
#include <functional>
#include <map>
#include <stop_token>
#include <vector>

// Writes a line to an item's log block when the item has been in work with
// no progress for 30 seconds, and again every two minutes while it stays quiet.
class StallWatch {
public:
    using InWork = std::function<std::vector<const SidecarItem *>()>;
    using Log = std::function<void(const SidecarItem &, const QString &)>;

    // inWork: the items in work now; log: writes a line to an item's block.
    StallWatch(const ItemStatuses &statuses, const Clock &clock, InWork inWork, Log log);
    ~StallWatch();

    // mode: the run's, for the words of its lines.
    void start(AppModelTypes::Mode mode);
    void stop();
    // One look, as the watch takes every five seconds.
    void pass();

private:
    QCoro::Task<> watch();

    const ItemStatuses &statuses_;
    const Clock &clock_;
    InWork inWork_;
    Log log_;
    AppModelTypes::Mode mode_ = AppModelTypes::Mode::zip;
    std::stop_source stop_;
    // When each quiet item was last written about.
    std::map<std::filesystem::path, QDateTime> logged_;
};
