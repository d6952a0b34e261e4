#pragma once

#include "core/SettingsStore.h"
#include "core/SystemSound.h"
#include "core/VolumeInfo.h"

#include <QString>

#include <filesystem>
#include <memory>
#include <optional>

// What the model asks of the desktop it runs on. The application passes the
// real services; tests pass fakes that record the calls.
class PlatformServices {
public:
    // Held while the computer must stay awake; released when destroyed.
    class SleepHold {
    public:
        virtual ~SleepHold() = default;
    };

    virtual ~PlatformServices() = default;

    // Called from background threads. Throws SystemError when no trash can
    // take the item; the item then stays where it was.
    virtual void moveToTrash(const std::filesystem::path &item) = 0;
    // Whether a trash would take the item, asked without moving it.
    virtual bool canTrash(const std::filesystem::path &item) = 0;
    // Never fails; where sleep cannot be held off, the hold does nothing.
    virtual std::unique_ptr<SleepHold> preventSleep(const QString &reason) = 0;
    // Returns at once and never fails.
    virtual void playSound(SystemSound sound) = 0;
    // The user's stored choices.
    virtual SettingsStore &settings() = 0;
    // None when the location cannot be queried.
    virtual std::optional<VolumeInfo> volumeInfo(const std::filesystem::path &location) = 0;
};
