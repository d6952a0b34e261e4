#pragma once

#include "core/ItemStatus.h"
#include "model/Clock.h"

#include <QDateTime>
#include <QObject>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>

// Every item's status in the current or last run, by URL, and when each
// item last showed a sign of progress. Lives on the main thread.
class ItemStatuses : public QObject {
    Q_OBJECT

public:
    using Path = std::filesystem::path;
    using Map = std::map<Path, ItemStatus>;

    explicit ItemStatuses(const Clock &clock, QObject *parent = nullptr);

    const Map &all() const { return map_; }
    // pending for an item no run has touched
    const ItemStatus &of(const Path &path) const;
    // When the item's status last changed; none for an untouched item.
    QDateTime lastActivity(const Path &path) const;

    // A step of a run: the item's new status, and a sign of progress.
    void set(const Path &path, ItemStatus status);
    // A new scan: every item untouched again.
    void clear();
    // A progress function safe to call from any thread; the newest count
    // reaches the item on the main thread as working(n).
    std::function<void(std::int64_t)> streamingProgress(const Path &path);
    // A working item's count; any other status stays as it is.
    void applyProgress(const Path &path, std::int64_t done);

signals:
    void changed(const std::filesystem::path &path);
    void reset();
    // Some item's last sign of progress moved.
    void lastActivityChanged();

private:
    void touch(const Path &path);

    const Clock &clock_;
    Map map_;
    std::map<Path, QDateTime> lastActivity_;
};
