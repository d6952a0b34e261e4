#include "engine/Unzipper.h"

#include "core/Cancelled.h"
#include "core/Names.h"
#include "core/SystemError.h"
#include "engine/Durability.h"
#include "engine/EntryVetting.h"
#include "engine/NameFolding.h"
#include "engine/ProgressLines.h"
#include "engine/SafeRename.h"
#include "engine/TemporaryName.h"
#include "engine/ToolOutput.h"
#include "engine/TreeRemoval.h"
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

#include <sys/stat.h>
#include <sys/statvfs.h>

namespace fs = std::filesystem;

namespace Unzipper {
namespace {

constexpr std::string_view macosx = "__MACOSX/";

// The hidden folder unzip writes into, removed with its contents on every
// way out.
class TemporaryFolder {
public:
    explicit TemporaryFolder(fs::path path) : path_(std::move(path))
    {
        if (::mkdir(path_.c_str(), 0777) != 0)
            throw SystemError(errno, path_);
    }
    ~TemporaryFolder() { removeTree(path_); }
    TemporaryFolder(const TemporaryFolder &) = delete;
    TemporaryFolder &operator=(const TemporaryFolder &) = delete;

    const fs::path &path() const { return path_; }

private:
    fs::path path_;
};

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
// a zip that can't fit fails at once rather than when the drive is full.
void refuseWhatCannotFit(const fs::path &parent, const std::vector<ZipIndex::Entry> &entries)
{
    struct statvfs volume;
    if (::statvfs(parent.c_str(), &volume) != 0)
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
        if (entry.name.starts_with(macosx)) {
            kept.hadMacosx = true;
        } else {
            kept.entries.push_back(std::move(entry));
        }
    }
    return kept;
}

} // namespace

Result unzip(const fs::path &zip, const SetAside &setAside, const Progress &progress, std::stop_token stop)
{
    Cancelled::throwIfRequested(stop);

    const fs::path parent = zip.parent_path();
    const std::string name = zip.stem().native();
    const fs::path destination = parent / name;

    const std::optional<FileIdentity> vetted = FileIdentity::of(zip); // none: the index read fails next
    const Kept kept = keptEntries(zip);
    EntryVetting::vet(kept.entries, name);
    refuseWhatCannotFit(parent, kept.entries);

    const TemporaryFolder temporary(parent / TemporaryName::make(name, "-unzip-"));
    // The temporary folder lies where the restored one will: what folds
    // names there folds them at the destination.
    if (const NameFolding folding = NameFolding::probe(temporary.path()); folding.folds())
        EntryVetting::vet(kept.entries, name, folding);
    // "-^" keeps names byte for byte: without it unzip silently drops tabs,
    // line feeds and any byte it can't print.
    std::vector<std::string> arguments{"-^", "-o", zip.filename().native(), "-d", temporary.path().filename().native()};
    if (kept.hadMacosx)
        arguments.insert(arguments.end(), {"-x", std::string(macosx) + "*"});
    ZipRun tool(Names::unzipTool, parent, std::move(arguments), ProgressLines::unzip, progress);
    const ZipRun::Result result = tool.run(stop);
    if (result.status != 0) {
        Cancelled::throwIfRequested(stop);
        throw Zipper::Failure(ToolOutput::message("unzip", result));
    }
    // A zip deleted meanwhile leaves what came out of it, checked below, as
    // the only copy of its contents: that is kept.
    const std::optional<FileIdentity> now = FileIdentity::of(zip);
    if (now && now != vetted)
        throw Zipper::Failure(
            Phrase(QT_TRANSLATE_NOOP("Failure", "%1 changed while it was being unzipped. Nothing was changed."),
                   {zip.filename().native()}));

    checkEverythingCameOut(temporary.path(), kept.entries, stop);
    Cancelled::throwIfRequested(stop);
    // Written out before it takes the name, so that a power cut leaves a
    // whole folder there or none, and before the zip may go.
    if (const std::optional<Phrase> unsure = Durability::flushVolume(temporary.path(), name))
        throw Zipper::Failure(unsure->then(zipLeft()));

    const fs::path restored = temporary.path() / name;
    const std::optional<mode_t> mode = lendWritePermission(restored);
    const bool occupied = present(destination);
    if (occupied) {
        try {
            setAside(destination);
        } catch (const std::exception &error) {
            throw SetAsideFailed(destination, error.what());
        }
    }
    // Whatever took the destination after it was cleared stays.
    if (!renameWithoutReplacing(restored, destination))
        throw SystemError(errno, destination);
    if (mode)
        ::chmod(destination.c_str(), *mode);
    if (const std::optional<Phrase> unsure = Durability::flush(parent, name))
        throw Zipper::Failure(unsure->then(zipLeft()));
    // Its removal goes only for the zip that was vetted and unzipped.
    return Result{occupied, vetted.value_or(FileIdentity{})};
}

FileIdentity vetted(const fs::path &zip)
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
    return *identity;
}

bool restoredBeside(const fs::path &zip)
{
    std::error_code ignored;
    return fs::exists(zip.parent_path() / zip.stem(), ignored);
}

} // namespace Unzipper
