#include "SystemServices.h"

#include "SleepInhibitor.h"
#include "Sounds.h"
#include "Trash.h"
#include "VolumeQuery.h"

void SystemServices::moveToTrash(const std::filesystem::path &item)
{
    Trash::moveToTrash(item);
}

std::unique_ptr<PlatformServices::SleepHold> SystemServices::preventSleep(const QString &reason)
{
    return std::make_unique<SleepInhibitor>(reason);
}

void SystemServices::playSound(SystemSound sound)
{
    playSystemSound(sound);
}

std::optional<VolumeInfo> SystemServices::volumeInfo(const std::filesystem::path &location)
{
    return ::volumeInfo(location);
}
