#include "support/RunInProgressFlag.h"

#include "core/SettingsStore.h"
#include "support/ActivityLog.h"

#include <QDir>

namespace {

const QString key = QStringLiteral("runInProgress");

std::unique_ptr<QLockFile> makeLock()
{
    const QString folder = ActivityLog::shared().directory();
    QDir().mkpath(folder);
    auto lock = std::make_unique<QLockFile>(folder + QStringLiteral("/run.lock"));
    // Only a dead holder makes the lock stale; a run may last for days.
    lock->setStaleLockTime(0);
    return lock;
}

} // namespace

RunInProgressFlag::RunInProgressFlag(SettingsStore &settings) : settings_(settings), lock_(makeLock()) {}

RunInProgressFlag::~RunInProgressFlag() = default;

void RunInProgressFlag::begin()
{
    // Another process's run holds the lock: this one's flag still says the truth.
    if (!lock_->isLocked())
        lock_->tryLock(0);
    settings_.setBoolean(key, true);
}

void RunInProgressFlag::end()
{
    settings_.setBoolean(key, false);
    lock_->unlock();
}

bool RunInProgressFlag::claimUnfinished()
{
    if (!settings_.boolean(key).value_or(false))
        return false;
    if (!lock_->tryLock(0))
        return false; // a run is under way in another process
    settings_.setBoolean(key, false);
    lock_->unlock();
    return true;
}
