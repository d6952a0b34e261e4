#pragma once

#include "core/PlatformServices.h"

#include <QStringList>

#include <filesystem>
#include <mutex>
#include <set>
#include <vector>

// Stands in for the desktop in the model's tests: nothing plays, nothing
// calls logind, and the Trash is a plain folder whose refusals the test
// chooses. Every call is recorded.
class FakePlatform : public PlatformServices {
public:
    // Trashed items go to $HOME/Fake Trash, outside every folder a test scans.
    // settings: the store the model reads and writes, a real one in tests.
    explicit FakePlatform(SettingsStore &settings);

    SettingsStore &settings() override { return settings_; }
    void moveToTrash(const std::filesystem::path &item) override;
    bool canTrash(const std::filesystem::path &item) override;
    std::unique_ptr<SleepHold> preventSleep(const QString &reason) override;
    void playSound(SystemSound sound) override;
    std::optional<VolumeInfo> volumeInfo(const std::filesystem::path &location) override;

    // Trashing these fails with EACCES, as a trash the user cannot write to.
    void refuseTrash(const std::filesystem::path &item);
    void acceptTrash(const std::filesystem::path &item);

    std::vector<std::filesystem::path> trashed() const;
    std::vector<SystemSound> sounds() const;
    QStringList sleepReasons() const;
    int sleepHolds() const; // held now
    void setVolume(std::optional<VolumeInfo> volume);

private:
    SettingsStore &settings_;
    mutable std::mutex lock_; // the Trash is called from background threads
    std::filesystem::path trash_;
    std::set<std::filesystem::path> refused_;
    std::vector<std::filesystem::path> trashed_;
    std::vector<SystemSound> sounds_;
    QStringList sleepReasons_;
    std::shared_ptr<int> holds_ = std::make_shared<int>(0);
    std::optional<VolumeInfo> volume_;
};
