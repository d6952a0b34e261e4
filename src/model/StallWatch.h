#pragma once

#include "core/SidecarItem.h"
#include "model/Clock.h"
#include "model/ItemStatuses.h"

#include <QDateTime>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <stop_token>

// Writes a line to the log when the item in work has shown no progress for
// 30 seconds, and again every two minutes while it stays quiet.
class StallWatch {
public:
    // inWork: the item in work, none between items.
    StallWatch(const ItemStatuses &statuses, const Clock &clock, std::function<const SidecarItem *()> inWork);
    ~StallWatch();

    void start();
    void stop();
    // One look, as the watch takes every five seconds.
    void pass();

private:
    QCoro::Task<> watch();

    const ItemStatuses &statuses_;
    const Clock &clock_;
    std::function<const SidecarItem *()> inWork_;
    std::stop_source stop_;
    std::optional<QDateTime> logged_;
};
