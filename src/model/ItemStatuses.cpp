/*
 * Keeps a status and a last-activity time for each path and signals when either moves. A status
 * change goes through set(), which stores it, announces it and then stamps the time. Counts from a
 * worker go through a shared slot to a queued call, which hands the newest one to applyProgress().
 */
#include "model/ItemStatuses.h"

#include <QPointer>

#include <atomic>
#include <memory>

namespace {

// Only the newest count matters: a report that arrives before the previous
// one was applied replaces it, so a burst costs one change on the main thread.
struct ProgressSlot {
    std::atomic<std::int64_t> latest{0};
    std::atomic<bool> queued{false};
};

} // namespace

ItemStatuses::ItemStatuses(const Clock &clock, QObject *parent) : QObject(parent), clock_(clock) {}

const ItemStatus &ItemStatuses::of(const Path &path) const
{
    // Static, because the caller gets a reference that must outlive this call.
    static const ItemStatus untouched = ItemStatus::pending();
    const auto found = map_.find(path);
    return found == map_.end() ? untouched : found->second;
}

QDateTime ItemStatuses::lastActivity(const Path &path) const
{
    const auto found = lastActivity_.find(path);
    return found == lastActivity_.end() ? QDateTime() : found->second;
}

void ItemStatuses::set(const Path &path, ItemStatus status)
{
    map_[path] = std::move(status);
    emit changed(path);
    touch(path);
}

void ItemStatuses::clear()
{
    lastActivity_.clear();
    if (map_.empty())
        return;
    map_.clear();
    emit reset();
}

void ItemStatuses::touch(const Path &path)
{
    const QDateTime now = clock_.now();
    QDateTime &last = lastActivity_[path];
    // A path's first touch finds a null time here, so it signals; a second change at the same
    // clock reading does not.
    if (now == last)
        return;
    last = now;
    emit lastActivityChanged();
}

void ItemStatuses::applyProgress(const Path &path, std::int64_t done)
{
    const auto found = map_.find(path);
    if (found == map_.end())
        return;
    const auto *working = found->second.as<ItemStatus::Working>();
    // A repeated count is not progress: passing it on would renew the last activity of an item
    // that stands still.
    if (!working || working->done == done)
        return;
    set(path, ItemStatus::working(done));
}

std::function<void(std::int64_t)> ItemStatuses::streamingProgress(const Path &path)
{
    auto slot = std::make_shared<ProgressSlot>();
    QPointer<ItemStatuses> self(this);
    return [slot, self, path](std::int64_t done) {
        slot->latest = done;
        if (slot->queued.exchange(true))
            return;
        QMetaObject::invokeMethod(
            self.data(),
            [slot, self, path] {
                // Lowered before latest is read: a count stored after the read then finds the flag
                // down and queues its own call. The other way round, the last count could be lost.
                slot->queued = false;
                if (self)
                    self->applyProgress(path, slot->latest);
            },
            Qt::QueuedConnection);
    };
}
