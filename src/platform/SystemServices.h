#pragma once

#include "core/PlatformServices.h"
#include "platform/Trash.h"

// The real desktop: the freedesktop Trash, logind, the sound theme and the
// mounted volumes.
class SystemServices : public PlatformServices {
public:
    explicit SystemServices(SettingsStore &settings) : settings_(settings) {}

    SettingsStore &settings() override { return settings_; }
    void moveToTrash(const std::filesystem::path &item) override;
    bool canTrash(const std::filesystem::path &item) override { return Trash::canTrash(item); }
    std::unique_ptr<SleepHold> preventSleep(const QString &reason) override;
    void playSound(SystemSound sound) override;
    std::optional<VolumeInfo> volumeInfo(const std::filesystem::path &location) override;

private:
    SettingsStore &settings_;
};
