#pragma once

#include "core/PlatformServices.h"

// The real desktop: the freedesktop Trash, logind, the sound theme and the
// mounted volumes.
class SystemServices : public PlatformServices {
public:
    explicit SystemServices(SettingsStore &settings) : settings_(settings) {}

    SettingsStore &settings() override { return settings_; }
    void moveToTrash(const std::filesystem::path &item) override;
    std::unique_ptr<SleepHold> preventSleep(const QString &reason) override;
    void playSound(SystemSound sound) override;
    std::optional<VolumeInfo> volumeInfo(const std::filesystem::path &location) override;

private:
    SettingsStore &settings_;
};
