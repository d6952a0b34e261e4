/*
 * Settles what becomes of a source once the work on it is done; in both functions an empty
 * SetAside selects the way that ends in deletion.
 */
#include "engine/SourceRemoval.h"

#include "core/Failure.h"
#include "core/SystemError.h"

#include <cerrno>
#include <unistd.h>

namespace fs = std::filesystem;

void removeZip(const fs::path &zip, const FileIdentity &vetted, const SetAside &trash)
{
    const std::optional<FileIdentity> now = FileIdentity::of(zip);
    if (!now)
        return;
    if (!(*now == vetted))
        throw Zipper::Failure(Phrase(QT_TRANSLATE_NOOP("Failure", "%1 changed after it was unzipped, so it was kept."),
                                     {zip.filename().native()}));
    // ENOENT means the zip went after the identity check, which ends like a zip already gone: no
    // error.
    if (trash)
        trash(zip);
    else if (::unlink(zip.c_str()) != 0 && errno != ENOENT)
        throw SystemError(errno, zip);
}

OutgoingFolder takeFolder(const fs::path &folder, const SetAside &trash)
{
    return trash ? OutgoingFolder::moveToTrash(folder, trash) : OutgoingFolder::moveAside(folder);
}
