/*
 * Carries out what the program asks of the desktop by handing each request on to one platform
 * helper. No state is kept here between calls.
 */
#include "platform/SystemServices.h"

#include "core/SystemError.h"
#include "platform/PlatformLogging.h"
#include "platform/SleepInhibitor.h"
#include "platform/Sounds.h"
#include "platform/Trash.h"
#include "platform/VolumeQuery.h"

void SystemServices::moveToTrash(const std::filesystem::path &item)
{
    try {
        Trash::moveToTrash(item);
    } catch (const SystemError &error) {
        qCDebug(lcPlatform) << "the Trash refused" << item.c_str() << "-" << error.what();
        // The same exception goes on, so the caller still gets the error's code.
        throw;
    }
    qCDebug(lcPlatform) << "moved to the Trash:" << item.c_str();
}

std::unique_ptr<PlatformServices::SleepHold> SystemServices::preventSleep(const QString &reason)
{
    return std::make_unique<SleepInhibitor>(reason);
}

void SystemServices::playSound(SystemSound sound) { playSystemSound(sound); }

std::optional<VolumeInfo> SystemServices::volumeInfo(const std::filesystem::path &location)
{
    // Without the leading :: the name would find this method instead of the free function.
    return ::volumeInfo(location);
}
