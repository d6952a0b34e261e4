/*
 * Moves trashed files to a plain folder and keeps lists of what was asked, which a test reads back
 * through the accessors. The refusals a test sets decide both canTrash and moveToTrash, and share
 * one mutex with the list of trashed items.
 */
#include "FakePlatform.h"

#include "core/SystemError.h"

#include <cerrno>

namespace fs = std::filesystem;

namespace {

// Counts itself for as long as it lives. The shared counter lets a hold outlive the platform that
// gave it.
class Hold : public PlatformServices::SleepHold {
public:
    explicit Hold(std::shared_ptr<int> count) : count_(std::move(count)) { ++*count_; }
    ~Hold() override { --*count_; }

private:
    std::shared_ptr<int> count_;
};

} // namespace

// HOME is read once, here, so a test that redirects it must do so before construction.
FakePlatform::FakePlatform(SettingsStore &settings)
    : settings_(settings), trash_(fs::path(qgetenv("HOME").toStdString()) / "Fake Trash")
{
    volume_ = VolumeInfo{QStringLiteral("Archive"), QStringLiteral("ext4"), true, true, 48'300'000'000};
}

void FakePlatform::moveToTrash(const fs::path &item)
{
    std::lock_guard guard(lock_);
    // Compares the exact path: refusing a folder does not refuse the items in it.
    if (refused_.count(item))
        throw SystemError(EACCES, item);
    fs::create_directories(trash_);
    fs::path target = trash_ / item.filename();
    // A second a.txt becomes a.txt.2, the next a.txt.3. symlink_status does not follow links, so a
    // dangling link also counts as a taken name.
    for (int n = 2; fs::exists(fs::symlink_status(target)); ++n)
        target = trash_ / (item.filename().native() + "." + std::to_string(n));
    fs::rename(item, target);
    // The original path, recorded only once the move has succeeded.
    trashed_.push_back(item);
}

bool FakePlatform::canTrash(const fs::path &item)
{
    std::lock_guard guard(lock_);
    return !refused_.count(item);
}

std::unique_ptr<PlatformServices::SleepHold> FakePlatform::preventSleep(const QString &reason)
{
    sleepReasons_ << reason;
    return std::make_unique<Hold>(holds_);
}

void FakePlatform::playSound(SystemSound sound) { sounds_.push_back(sound); }

std::optional<VolumeInfo> FakePlatform::volumeInfo(const fs::path &) { return volume_; }

void FakePlatform::refuseTrash(const fs::path &item)
{
    std::lock_guard guard(lock_);
    refused_.insert(item);
}

void FakePlatform::acceptTrash(const fs::path &item)
{
    std::lock_guard guard(lock_);
    refused_.erase(item);
}

std::vector<fs::path> FakePlatform::trashed() const
{
    std::lock_guard guard(lock_);
    return trashed_;
}

std::vector<SystemSound> FakePlatform::sounds() const { return sounds_; }
QStringList FakePlatform::sleepReasons() const { return sleepReasons_; }
int FakePlatform::sleepHolds() const { return *holds_; }
void FakePlatform::setVolume(std::optional<VolumeInfo> volume) { volume_ = std::move(volume); }
