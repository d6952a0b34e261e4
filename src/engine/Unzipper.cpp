#include "engine/Unzipper.h"

#include "core/Cancelled.h"
#include "core/Names.h"
#include "core/SystemError.h"
#include "engine/Durability.h"
#include "engine/EntryVetting.h"
#include "engine/NameFolding.h"
#include "engine/ProgressLines.h"
#include "engine/SafeRename.h"
#include "engine/ScratchFolder.h"
#include "engine/TemporaryName.h"
#include "engine/ToolOutput.h"
#include "engine/ZipIndex.h"
#include "engine/Zipper.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace Unzipper {
namespace {

bool present(const fs::path &path)
{
    struct stat status;
    return ::lstat(path.c_str(), &status) == 0;
}

// On a destination that folds letter case through FUSE (exFAT, an SMB share
// under gvfs), inode numbers are made up per name, so two entries landing on
// one file can look like two files: sizes tell most of them apart, and the
// vet against the destination's folding refuses the rest beforehand. Where
// inodes are real, each file entry must find a file of its own.
void checkEverythingCameOut(const fs::path &folder, const std::vector<ZipIndex::Entry> &kept,
                            const std::stop_token &stop)
{
    std::size_t missing = 0;
    const std::string *example = nullptr;
    std::unordered_set<ino_t> files; // all on the one volume of the folder
    for (const ZipIndex::Entry &entry : kept) {
        Cancelled::throwIfRequested(stop);
        struct stat found;
        const bool directory = entry.name.ends_with('/');
        if (::lstat((folder / entry.name).c_str(), &found) == 0
            && (directory
                || (files.insert(found.st_ino).second
                    && (!S_ISREG(found.st_mode) || std::uint64_t(found.st_size) == entry.size))))
            continue;
        ++missing;
        if (!example)
            example = &entry.name;
    }
    if (missing == 0)
        return;
    throw Zipper::Failure(
        Phrase(QT_TRANSLATE_N_NOOP("Failure", "%n file(s) didn't come out of the zip (e.g. %1). Nothing was changed."),
               std::int64_t(missing), {*example}));
}

// What the zip says it holds, against the room on the destination's drive:
// a zip that can't fit fails at once rather than when the drive is full. A
// drive that tells no size (0 blocks in all: smbnetfs, some FUSE mounts)
// has room unknown, and nothing is refused on it.
void refuseWhatCannotFit(const fs::path &parent, const std::vector<ZipIndex::Entry> &entries)
{
    struct statvfs volume;
    if (::statvfs(parent.c_str(), &volume) != 0 || volume.f_blocks == 0)
        return; // the extraction says what is wrong
    std::uint64_t needed = 0;
    for (const ZipIndex::Entry &entry : entries)
        needed = entry.size > std::numeric_limits<std::uint64_t>::max() - needed
                     ? std::numeric_limits<std::uint64_t>::max()
                     : needed + entry.size;
    const long double free = (long double)volume.f_bavail * volume.f_frsize;
    if ((long double)needed > free)
        throw Zipper::Failure(Phrase(QT_TRANSLATE_NOOP(
            "Failure", "There isn't room on this drive for what the zip holds, so it was left alone.")));
}

// The restored folder, reached in the scratch folder without following a
// link and held until its mode is back: it takes its name only as a folder
// owned as what we make there. Nobody else can enter the scratch folder: a
// link there (which took unzip's writes elsewhere) or another user's folder
// came from a process with every right.
class Restored {
public:
    Restored(const ScratchFolder &scratch, const std::string &name)
        : fd_(::openat(scratch.descriptor(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC)),
          path_(scratch.inside() / name)
    {
        struct stat status;
        if (fd_ < 0 || ::fstat(fd_, &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != scratch.owner()) {
            if (fd_ >= 0)
                ::close(fd_);
            throw Zipper::Failure(Phrase(QT_TRANSLATE_NOOP("Failure", "The unzipped %1 turned out to be a link or "
                                                                      "another user's folder, so it wasn't put in "
                                                                      "place. Nothing was changed."),
                                         {name}));
        }
        held_ = "/proc/self/fd/" + std::to_string(fd_);
    }
    ~Restored() { ::close(fd_); }
    Restored(const Restored &) = delete;
    Restored &operator=(const Restored &) = delete;

    // Where it is in the scratch folder.
    const fs::path &path() const { return path_; }
    // The folder itself, wherever it has gone: after its move, its name may
    // already stand for something else.
    const fs::path &held() const { return held_; }

private:
    int fd_;
    fs::path path_;
    fs::path held_;
};

// Moving a folder to another parent needs write permission on the folder
// itself, which unzip takes away when the zipped folder was read-only. Lent
// for the move; returns the mode to put back after it, if it was lent.
std::optional<mode_t> lendWritePermission(const fs::path &folder)
{
    struct stat status;
    if (::lstat(folder.c_str(), &status) != 0)
        throw SystemError(errno, folder);
    if (!S_ISDIR(status.st_mode) || (status.st_mode & S_IWUSR))
        return std::nullopt;
    const mode_t mode = status.st_mode & 07777;
    if (::chmod(folder.c_str(), mode | S_IWUSR) != 0)
        throw SystemError(errno, folder);
    return mode;
}

Phrase zipLeft() { return Phrase(QT_TRANSLATE_NOOP("Failure", "The zip was left in place.")); }

struct Kept {
    std::vector<ZipIndex::Entry> entries; // all but "__MACOSX/" ones
    bool hadMacosx = false;
};

Kept keptEntries(const fs::path &zip)
{
    Kept kept;
    for (ZipIndex::Entry &entry : ZipIndex::entries(zip)) {
        if (entry.name.starts_with(EntryVetting::macFinderData)) {
            kept.hadMacosx = true;
        } else {
            kept.entries.push_back(std::move(entry));
        }
    }
    return kept;
}

Phrase changedWhileUnzipped(const fs::path &zip)
{
    return Phrase(QT_TRANSLATE_NOOP("Failure", "%1 changed while it was being unzipped. Nothing was changed."),
                  {zip.filename().native()});
}

} // namespace

Result unzip(const fs::path &zip, const SetAside &setAside, const Progress &progress, std::stop_token stop)
{
    Cancelled::throwIfRequested(stop);

    const fs::path parent = zip.parent_path();
    const std::string name = zip.stem().native();
    const fs::path destination = parent / name;

    // A zip taken away by name and put back while unzip opened another in
    // its place keeps its inode, size and time, but not its change time.
    const std::optional<FileIdentity> vetted = FileIdentity::of(zip); // none: the index read fails next
    const Kept kept = keptEntries(zip);
    EntryVetting::vet(kept.entries, name);
    refuseWhatCannotFit(parent, kept.entries);

    const ScratchFolder scratch(parent / TemporaryName::make(name, "-unzip-"));
    // The scratch folder lies where the restored one will: what folds
    // names there folds them at the destination.
    if (const NameFolding folding = NameFolding::probe(scratch.inside()); folding.folds())
        EntryVetting::vet(kept.entries, name, folding);
    // "-^" keeps names byte for byte: without it unzip silently drops tabs,
    // line feeds and any byte it can't print.
    std::vector<std::string> arguments{"-^", "-o", fs::absolute(zip).native()};
    if (kept.hadMacosx)
        arguments.insert(arguments.end(), {"-x", std::string(EntryVetting::macFinderData) + "*"});
    ZipRun tool(Names::unzipTool, scratch.inside(), std::move(arguments), ProgressLines::unzip, progress);
    const ZipRun::Result result = tool.run(stop);
    if (result.status != 0) {
        Cancelled::throwIfRequested(stop);
        throw Zipper::Failure(ToolOutput::message("unzip", result));
    }
    // A zip deleted meanwhile leaves what came out of it, checked below, as
    // the only copy of its contents: that is kept.
    if (const std::optional<FileIdentity> now = FileIdentity::of(zip); now && now != vetted)
        throw Zipper::Failure(changedWhileUnzipped(zip));

    checkEverythingCameOut(scratch.inside(), kept.entries, stop);
    Cancelled::throwIfRequested(stop);
    // Written out before it takes the name, so that a power cut leaves a
    // whole folder there or none, and before the zip may go.
    if (const std::optional<Phrase> unsure = Durability::flushVolume(parent, name))
        throw Zipper::Failure(unsure->then(zipLeft()));

    const Restored restored(scratch, name);
    const std::optional<mode_t> mode = lendWritePermission(restored.path());
    const bool occupied = present(destination);
    if (occupied) {
        try {
            setAside(destination);
        } catch (const std::exception &error) {
            throw SetAsideFailed(destination, error.what());
        }
    }
    // Whatever took the destination after it was cleared stays.
    if (!renameWithoutReplacing(restored.path(), destination))
        throw SystemError(errno, destination);
    if (mode)
        ::chmod(restored.held().c_str(), *mode);
    if (const std::optional<Phrase> unsure = Durability::flush(parent, name))
        throw Zipper::Failure(unsure->then(zipLeft()));
    // Its removal goes only for the zip that was vetted and unzipped.
    return Result{occupied, vetted.value_or(FileIdentity{}), kept.hadMacosx};
}

Result vetted(const fs::path &zip)
{
    const std::optional<FileIdentity> identity = FileIdentity::of(zip);
    if (!identity)
        throw SystemError(ENOENT, zip);
    const Kept kept = keptEntries(zip);
    EntryVetting::vet(kept.entries, zip.stem().native());
    checkEverythingCameOut(zip.parent_path(), kept.entries, {});
    // Restored by a run that may have ended before it was written out.
    if (const std::optional<Phrase> unsure = Durability::flushVolume(zip.parent_path(), zip.stem().native()))
        throw Zipper::Failure(unsure->then(zipLeft()));
    return Result{false, *identity, kept.hadMacosx};
}

bool restoredBeside(const fs::path &zip)
{
    std::error_code ignored;
    return fs::exists(zip.parent_path() / zip.stem(), ignored);
}

} // namespace Unzipper
