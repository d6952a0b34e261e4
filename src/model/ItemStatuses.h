#pragma once

#include "core/ItemStatus.h"
#include "model/Clock.h"

#include <QDateTime>
#include <QObject>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>

// Every item's status in the current or last run, by URL, and when the last
// sign of progress came. Lives on the main thread.
class ItemStatuses : public QObject {
    Q_OBJECT

public:
    using Path = std::filesystem::path;
    using Map = std::map<Path, ItemStatus>;

    explicit ItemStatuses(const Clock &clock, QObject *parent = nullptr);

    const Map &all() const { return map_; }
    // pending for an item no run has touched
    const ItemStatus &of(const Path &url) const;
    QDateTime lastActivity() const { return lastActivity_; }

    // A step of a run: the item's new status, and a sign of progress.
    void set(const Path &url, ItemStatus status);
    // A new scan: every item untouched again.
    void clear();
    // A progress function safe to call from any thread; the newest count
    // reaches the item on the main thread as working(n).
    std::function<void(std::int64_t)> streamingProgress(const Path &url);
    // A working item's count; any other status stays as it is.
    void applyProgress(const Path &url, std::int64_t done);

signals:
    void changed(const std::filesystem::path &url);
    void reset();
    void lastActivityChanged();

private:
    void touch();

    const Clock &clock_;
    Map map_;
    QDateTime lastActivity_;
};
