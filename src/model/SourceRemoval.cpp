/*
 * Carries out what the user chose for a source once its work is done: a zip is kept, trashed or
 * deleted, a folder trashed or moved aside.
 */
#include "SourceRemoval.h"

#include "Failure.h"
#include "SystemError.h"

#include <cerrno>
#include <unistd.h>

namespace fs = std::filesystem;

void removeZip(const fs::path &zip, const FileIdentity &vetted, AfterZip after, PlatformServices &platform)
{
    if (after == AfterZip::keep)
        return;
    const std::optional<FileIdentity> now = FileIdentity::of(zip);
    if (!now)
        return;
    // Compared right before the removal, so a file replaced since the vetting is kept.
    if (!(*now == vetted))
        throw Zipper::Failure(zip.filename().native() + " changed after it was unzipped, so it was kept.");
    // A zip that vanished after the look above is already gone, so ENOENT is no failure.
    if (after == AfterZip::trash)
        platform.moveToTrash(zip);
    else if (::unlink(zip.c_str()) != 0 && errno != ENOENT)
        throw SystemError(errno, zip);
}

OutgoingFolder takeFolder(const fs::path &folder, AfterZip after, PlatformServices &platform)
{
    if (after == AfterZip::trash)
        return OutgoingFolder::moveToTrash(folder, [&platform](const fs::path &path) { platform.moveToTrash(path); });
    return OutgoingFolder::moveAside(folder);
}
