/*
 * Takes a zipped folder from its path, by a rename beside it or through the Trash, and only then
 * compares it with the zip and deletes it. The order is moveAside or moveToTrash, then check, then
 * remove, which looks at each file against the record but does not compare contents with the zip
 * again. An empty taken_ turns both later steps into nothing, and inTrash_ makes remove leave the
 * folder where it is. A failed check sends the whole folder through putBack; a removal that stops
 * partway goes through whatIsLeft.
 */
#include "engine/OutgoingFolder.h"

#include "core/Failure.h"
#include "core/SystemError.h"
#include "engine/Durability.h"
#include "engine/ProvenRemoval.h"
#include "engine/SafeRename.h"
#include "engine/TemporaryName.h"
#include "engine/VisibleName.h"
#include "engine/Zipper.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace fs = std::filesystem;

namespace {

// Where the folder behind an open handle is now; empty once it is gone.
fs::path currentPath(int fd)
{
    std::array<char, 4096> buffer{};
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t length = ::readlink(link.c_str(), buffer.data(), buffer.size());
    // readlink cuts a long path without an error, so a result that fills the whole buffer may be
    // incomplete and is refused.
    if (length <= 0 || std::size_t(length) == buffer.size())
        throw SystemError(length < 0 ? errno : ENAMETOOLONG, link);
    const std::string path(buffer.data(), std::size_t(length));
    // The kernel adds this ending to the link once the folder behind the handle has been removed.
    return path.ends_with(" (deleted)") ? fs::path() : fs::path(path);
}

} // namespace

OutgoingFolder::OutgoingFolder(fs::path original, fs::path taken, bool inTrash)
    : original_(std::move(original)), taken_(std::move(taken)), inTrash_(inTrash)
{
}

OutgoingFolder OutgoingFolder::moveAside(const fs::path &folder)
{
    const std::string name = folder.filename().native();
    const fs::path aside = folder.parent_path() / TemporaryName::make(name, "-remove-");
    if (!renameWithoutReplacing(folder, aside)) {
        if (errno == ENOENT)
            return OutgoingFolder(folder, {}, false);
        throw SystemError(errno, folder);
    }
    // Where a volume may write the removals before the rename (no journal),
    // a power cut would leave part of the folder under its name.
    if (const std::optional<Phrase> unsure = Durability::flush(folder.parent_path(), name))
        throw Zipper::Failure(unsure->then(putBack(aside, folder, false)));
    return OutgoingFolder(folder, aside, false);
}

OutgoingFolder OutgoingFolder::moveToTrash(const fs::path &folder, const SetAside &trash)
{
    // O_PATH: the handle needs no permission on the folder itself.
    const int fd = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return OutgoingFolder(folder, {}, false);
        throw SystemError(errno, folder);
    }
    // Closes the handle on every way out, as both trash and currentPath can throw.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    trash(folder);
    // The handle stays with the folder through the rename, so its new place is found even when the
    // Trash gave it another name.
    return OutgoingFolder(folder, currentPath(fd), true);
}

// A throw from here leaves taken_ as it was although putBack may have moved the folder, so remove
// must not follow a check that failed.
void OutgoingFolder::check(const fs::path &zip, const FileIdentity &zipIdentity, const FolderRecord &record) const
{
    if (taken_.empty())
        return;
    std::optional<Phrase> found;
    try {
        // A zip without an identity, or with another one, is refused before any contents are
        // compared.
        const std::optional<FileIdentity> now = FileIdentity::of(zip);
        found =
            now && *now == zipIdentity
                ? Zipper::differences(zip, taken_, original_.filename().native(), &record, {})
                : Phrase(QT_TRANSLATE_NOOP("Failure", "%1 changed after it was checked."), {zip.filename().native()});
    } catch (const std::exception &error) { // the zip or the folder can't be read: it stays
        found = Zipper::reasonOf(error);
    }
    if (!found) {
        // Asked last, and only of a folder that matches: a program still holding a file for
        // writing could change it after the comparison.
        found = ProvenRemoval::heldOpen(taken_);
    }
    if (found)
        throw Zipper::Failure(found->then(putBack(taken_, original_, inTrash_)));
}

void OutgoingFolder::remove(const fs::path &zip, const FolderRecord &record) const
{
    if (taken_.empty() || inTrash_)
        return;
    if (const std::optional<ProvenRemoval::Kept> kept = ProvenRemoval::remove(taken_, &record))
        throw Zipper::Failure(whatIsLeft(*kept, zip, taken_, original_));
}

Phrase OutgoingFolder::putBack(const fs::path &taken, const fs::path &original, bool inTrash)
{
    // Never replaces what is at the original path: a folder saved there in the meantime stays, and
    // the branches below tell where the taken one is.
    if (renameWithoutReplacing(taken, original)) {
        if (inTrash) { // the Trash's record of it goes too, or the file manager lists a ghost
            // In the Trash, files/Name has its record at info/Name.trashinfo. The record is
            // deleted only when the folder did lie in a "files" folder.
            const fs::path info =
                taken.parent_path().parent_path() / "info" / (taken.filename().native() + ".trashinfo");
            if (taken.parent_path().filename() == "files")
                ::unlink(info.c_str());
        }
        return Phrase(QT_TRANSLATE_NOOP("Failure", "The folder was left in place."));
    }
    const std::string name = original.filename().native();
    if (inTrash)
        return Phrase(
            QT_TRANSLATE_NOOP("Failure", "The folder is in the Trash as %1, as a new %2 folder took its place."),
            {taken.filename().native(), name});
    // Starts as the present name, so the message is right even when the rename to a visible one
    // fails.
    fs::path kept = taken;
    try {
        kept = keepUnderVisibleName(taken, original, "not removed");
    } catch (const SystemError &) { // it stays under the name it was taken to
    }
    return Phrase(QT_TRANSLATE_NOOP("Failure", "The folder was kept as %1, as a new %2 folder took its place."),
                  {kept.filename().native(), name});
}

Phrase OutgoingFolder::whatIsLeft(const ProvenRemoval::Kept &kept, const fs::path &zip, const fs::path &taken,
                                  const fs::path &original)
{
    // No rename here: the hidden name is the one by which a later run recognises the folder and
    // finishes the removal.
    if (kept.inZip)
        return kept.reason.then(Phrase(QT_TRANSLATE_NOOP("Failure", "%1 holds every file of the folder; what is "
                                                                    "left of it is hidden beside it as %2 and goes "
                                                                    "when the removal is tried again."),
                                       {zip.filename().native(), taken.filename().native()}));
    // Something the zip may lack is among the rest, so it must not stay hidden, where a later run
    // would look for folders to remove.
    fs::path visible = taken;
    try {
        visible = keepUnderVisibleName(taken, original, "partly removed");
    } catch (const SystemError &) { // it stays under the name it was taken to
    }
    return kept.reason.then(Phrase(
        QT_TRANSLATE_NOOP("Failure", "What is left of the folder was kept as %1; %2 holds every other file."),
        {visible.filename().native(), zip.filename().native()}));
}
