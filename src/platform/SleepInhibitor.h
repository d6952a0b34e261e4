#pragma once

#include "core/PlatformServices.h"

#include <QString>

// Keeps the computer from idle sleep while it lives: a logind "block" inhibitor
// lock on sleep and idle, released when the object ends. Without a system bus
// or logind it does nothing.
class SleepInhibitor : public PlatformServices::SleepHold {
public:
    explicit SleepInhibitor(const QString &reason);
    ~SleepInhibitor() override;

    SleepInhibitor(const SleepInhibitor &) = delete;
    SleepInhibitor &operator=(const SleepInhibitor &) = delete;

    bool active() const;

private:
    // logind holds the lock until every copy of this descriptor is closed;
    // -1: no lock.
    int lock_ = -1;
};
