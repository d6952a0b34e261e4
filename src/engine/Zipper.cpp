#include "engine/Zipper.h"

#include "core/Cancelled.h"
#include "core/Names.h"
#include "core/SystemError.h"
#include "engine/Durability.h"
#include "engine/FolderWalk.h"
#include "engine/ProgressLines.h"
#include "engine/SafeRename.h"
#include "engine/ToolOutput.h"
#include "engine/UnicodeName.h"
#include "engine/Unreadable.h"
#include "engine/UnstorableNames.h"
#include "engine/VisibleName.h"
#include "engine/ZipIndex.h"
#include "engine/ZipProof.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace fs = std::filesystem;

namespace Zipper {
namespace {

// What the zip recorded of a file.
struct Recorded {
    std::uint64_t size;
    std::optional<std::int64_t> modified;
    bool dosTime;
    std::uint32_t crc;
};

// The zip's entries by name: names are bytes, and zip stores them as they
// are on disk, so the exact name is looked up first; a zip made elsewhere
// may hold the other Unicode normalisation of a name.
class Index {
public:
    explicit Index(const std::vector<ZipIndex::Entry> &entries)
    {
        exact_.reserve(entries.size());
        for (const ZipIndex::Entry &entry : entries) {
            const Recorded recorded{entry.size, entry.modified, entry.dosTime, entry.crc};
            if (!isAscii(entry.name))
                normalised_.emplace(UnicodeName::normalised(entry.name), recorded);
            exact_.emplace(entry.name, recorded);
        }
    }

    // The first file entry with nothing of its name in the folder that
    // holds what the entries name after their first prefixLength bytes.
    std::string firstAbsent(const fs::path &folder, std::size_t prefixLength) const
    {
        for (const auto &[name, recorded] : exact_) {
            struct stat status;
            if (name.size() > prefixLength && !name.ends_with('/')
                && ::lstat((folder / name.substr(prefixLength)).c_str(), &status) != 0)
                return name.substr(prefixLength);
        }
        return {};
    }

    const Recorded *find(const std::string &name) const
    {
        if (const auto found = exact_.find(name); found != exact_.end())
            return &found->second;
        if (isAscii(name))
            return nullptr;
        const auto found = normalised_.find(UnicodeName::normalised(name));
        return found == normalised_.end() ? nullptr : &found->second;
    }

private:
    static bool isAscii(std::string_view name)
    {
        return std::all_of(name.begin(), name.end(), [](unsigned char c) { return c < 0x80; });
    }

    std::unordered_map<std::string, Recorded> exact_;
    std::unordered_map<std::string, Recorded> normalised_; // non-ASCII names only
};

// The DOS time holds 1980 to 2107 in its zipping machine's local time; a day
// either side keeps every time zone inside.
constexpr std::int64_t dosFirst = 315'532'800 + 86'400;
constexpr std::int64_t dosLast = 4'354'819'200 - 86'400;

// Whether a regular file still has the size and, in whole seconds, the
// modification time the zip recorded. Where the zip can't hold the file's
// time (the "UT" field before 1970 or past 2038, the DOS time outside its
// years) or holds none, the size alone must agree.
bool unchanged(const struct stat &file, const Recorded &recorded)
{
    if (std::uint64_t(file.st_size) != recorded.size)
        return false;
    const std::int64_t modified = file.st_mtim.tv_sec;
    if (!recorded.modified)
        return true;
    if (recorded.dosTime) {
        // zip rounds odd seconds up, others down: the step is two seconds.
        return (modified < dosFirst || modified > dosLast) || std::abs(*recorded.modified - modified) <= 1;
    }
    return modified < 0 || modified > std::numeric_limits<std::int32_t>::max() || *recorded.modified == modified;
}

// Whether a change time tells every rewrite apart. A volume that keeps times
// to the second or the hundredth (exFAT, FAT) gives a file rewritten with its
// size within that step the stamp it had: only its contents tell.
bool stampTellsRewrites(const struct stat &file) { return file.st_ctim.tv_nsec % 1'000'000 != 0; }

// Whether the file's contents have the CRC-32 the zip recorded for them; a
// file that can't be read is not proven.
bool contentsMatch(const char *path, std::uint32_t crc, std::stop_token stop)
{
    const int fd = ::open(path, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    std::vector<unsigned char> buffer(1 << 18);
    uLong sum = ::crc32(0, nullptr, 0);
    ssize_t got;
    while ((got = ::read(fd, buffer.data(), buffer.size())) > 0) {
        if (stop.stop_requested())
            break;
        sum = ::crc32(sum, buffer.data(), uInt(got));
    }
    ::close(fd);
    Cancelled::throwIfRequested(stop);
    return got == 0 && sum == crc;
}

std::optional<Phrase> differencesFrom(const Index &index, const fs::path &folder, const std::string &name,
                                      const FolderRecord *record, std::stop_token stop, Proof proof)
{
    std::string key = name + "/";
    const std::size_t prefixLength = key.size();
    std::uint64_t missing = 0;
    std::uint64_t missingFolders = 0;
    std::uint64_t changed = 0;
    std::uint64_t recorded = 0;
    std::string missingExample;
    std::string missingFolderExample;
    std::string changedExample;
    const auto noteChange = [&](std::string_view relative) {
        if (changed++ == 0)
            changedExample = relative;
    };
    const auto visit = [&](std::string_view relative, const FTSENT &item) {
        key.resize(prefixLength);
        key.append(relative);
        const Recorded *inZip = index.find(key);
        if (!inZip) {
            if (missing++ == 0)
                missingExample = relative;
            return;
        }
        const std::optional<std::uint64_t> stamp = record ? record->find(relative) : std::nullopt;
        if (stamp)
            ++recorded;
        if ((item.fts_info == FTS_F && !unchanged(*item.fts_statp, *inZip))
            || (record && (!stamp || *stamp != FolderRecord::stampOf(*item.fts_statp)))
            || (item.fts_info == FTS_F
                && (proof == Proof::contents || (record && !stampTellsRewrites(*item.fts_statp)))
                && !contentsMatch(item.fts_path, inZip->crc, stop)))
            noteChange(relative);
    };
    // A folder made since the record, an empty one too, is something the
    // person made: the zip made of the folder names every folder it held.
    // (A zip made elsewhere may name only files.)
    const WalkVisit visitFolder = [&](std::string_view relative, const FTSENT &) {
        key.resize(prefixLength);
        key.append(relative).push_back('/');
        if (!index.find(key) && missingFolders++ == 0)
            missingFolderExample = relative;
    };
    if (const std::optional<Unread> unread = walkFiles(folder, stop, visit, record ? visitFolder : WalkVisit()))
        throw Failure(Unreadable::checkPhrase(name, *unread));

    if (missing > 0)
        return Phrase(QT_TRANSLATE_N_NOOP("Failure", "%n file(s) isn't in the zip (e.g. %1)."), missing,
                      {missingExample});
    if (missingFolders > 0)
        return Phrase(QT_TRANSLATE_N_NOOP("Failure", "%n folder(s) isn't in the zip (e.g. %1)."), missingFolders,
                      {missingFolderExample});
    // A file gone since the record is in the zip, but the folder is not
    // the one that was zipped either; the zip names it.
    if (record && recorded < record->size()) {
        if (changed == 0)
            changedExample = index.firstAbsent(folder, prefixLength);
        changed += record->size() - recorded;
    }
    if (changed > 0)
        return Phrase(QT_TRANSLATE_N_NOOP("Failure",
                                          "The folder changed after zipping: %n file(s) differs from the zip "
                                          "(e.g. %1)."),
                      changed, {changedExample});
    return std::nullopt;
}

Phrase couldNotSave(const fs::path &target, int error)
{
    return Phrase(QT_TRANSLATE_NOOP("Failure", "Couldn't save %1: %2"),
                  {target.filename().native(), std::strerror(error)});
}

void verifyAgainst(const Index &index, const fs::path &folder, std::stop_token stop, Proof proof)
{
    const std::optional<Phrase> found =
        differencesFrom(index, folder, folder.filename().native(), nullptr, stop, proof);
    if (found)
        throw Failure(found->then(Phrase(QT_TRANSLATE_NOOP("Failure", "The folder was left in place."))));
}

// Whether the older zip names a file the newer one doesn't: then it is no
// copy to be thrown away, whatever made the folder smaller. A zip whose index
// can't be read holds nothing to lose.
bool holdsMoreThan(const fs::path &older, const fs::path &newer)
{
    std::vector<ZipIndex::Entry> olderEntries;
    try {
        olderEntries = ZipIndex::entries(older);
    } catch (const std::exception &) {
        return false;
    }
    const Index newerIndex(ZipIndex::entries(newer));
    return std::any_of(olderEntries.begin(), olderEntries.end(), [&newerIndex](const ZipIndex::Entry &entry) {
        return !entry.name.ends_with('/') && !newerIndex.find(entry.name);
    });
}

bool setAsideWith(const SetAside &setAside, const fs::path &target)
{
    try {
        setAside(target);
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace

PendingZip zip(const fs::path &folder, const Progress &progress, std::stop_token stop,
               const std::vector<std::string> &stored)
{
    Cancelled::throwIfRequested(stop);

    const fs::path parent = folder.parent_path();
    const std::string name = folder.filename().native();
    // zip would take a file or a link of that name as a one-entry zip.
    struct stat status {};
    if (::lstat(folder.c_str(), &status) == 0 && !S_ISDIR(status.st_mode))
        throw Failure(Phrase(
            QT_TRANSLATE_NOOP("Failure", "%1 isn't a folder but a file or a link. Nothing was changed."), {name}));

    refuseNamesZipCannotStore(folder, stop);

    PendingZip pending(parent, name);
    const std::string work = pending.folder().filename().native();
    std::vector<std::string> arguments{"-r", "-y"};
    if (!stored.empty()) {
        std::string list;
        for (const std::string &ending : stored)
            list += (list.empty() ? "" : ":") + ending;
        arguments.insert(arguments.end(), {"-n", list});
    }
    arguments.insert(arguments.end(), {"-b", work, work + "/" + pending.zip().filename().native(), name});
    ZipRun tool(Names::zipTool, parent, arguments, ProgressLines::zip, progress);
    const ZipRun::Result result = tool.run(stop);
    if (result.status != 0) {
        Cancelled::throwIfRequested(stop);
        // 18: a file it could not open, which its tally alone doesn't name.
        if (result.status == 18)
            if (const std::optional<Phrase> unread = Unreadable::first(folder, stop))
                throw Failure(*unread);
        throw Failure(ToolOutput::message("zip", result));
    }
    Cancelled::throwIfRequested(stop);
    // The zip takes the folder's read and write bits: a private folder makes
    // a private zip, a shared one a shared zip. Its owner can always read it.
    ::chmod(pending.zip().c_str(), (status.st_mode & 0666) | S_IRUSR | S_IWUSR);
    pending.markMade();
    return pending;
}

void check(const fs::path &zip, const fs::path &folder, std::stop_token stop, Proof proof)
{
    Cancelled::throwIfRequested(stop);

    const std::vector<ZipIndex::Entry> entries = ZipProof::prove(zip, folder.filename().native(), {}, stop);
    verifyAgainst(Index(entries), folder, stop, proof);
    // A zip still in the cache is lost with the folder in a power cut.
    if (const std::optional<Phrase> unsure = Durability::flush(zip, zip.filename().native()))
        throw Failure(unsure->then(Phrase(QT_TRANSLATE_NOOP("Failure", "The folder was left in place."))));
}

void verify(const fs::path &zip, const fs::path &folder, std::stop_token stop)
{
    Cancelled::throwIfRequested(stop);
    verifyAgainst(Index(ZipIndex::entries(zip)), folder, stop, Proof::stamps);
}

std::optional<Phrase> differences(const fs::path &zip, const fs::path &folder, const std::string &name,
                                  const FolderRecord *record, std::stop_token stop, Proof proof)
{
    Cancelled::throwIfRequested(stop);
    return differencesFrom(Index(ZipIndex::entries(zip)), folder, name, record, stop, proof);
}

fs::path zipBeside(const fs::path &folder) { return folder.parent_path() / (folder.filename().native() + ".zip"); }

Installed install(PendingZip &pending, const fs::path &folder, const SetAside &setAside)
{
    const fs::path target = zipBeside(folder);
    const auto replaced = [] {
        return Failure(Phrase(QT_TRANSLATE_NOOP(
            "Failure", "The new zip was replaced by another file before it was saved. The folder was left in place.")));
    };
    if (FileIdentity::of(pending.zip()) != pending.made()) // before anything already here is set aside
        throw replaced();
    Installed installed;
    installed.path = target;
    struct stat status;
    if (::lstat(target.c_str(), &status) == 0 && S_ISDIR(status.st_mode))
        throw Failure(couldNotSave(target, EISDIR));
    if (FileIdentity::of(target)) {
        installed.replaced = true;
        // An older zip that holds files the new one lacks, or that nothing
        // takes, holds what is nowhere else: it stays in sight.
        if (holdsMoreThan(target, pending.zip()) || !setAsideWith(setAside, target)) {
            try {
                installed.olderKeptAs = keepUnderVisibleName(target, target, "older");
            } catch (const SystemError &error) {
                throw Failure(Phrase(QT_TRANSLATE_NOOP("Failure", "A %1 is already here and couldn't be moved away "
                                                                  "(%2). The folder was left in place."),
                                     {target.filename().native(), error.what()}));
            }
        }
    }
    // Whatever took the name meanwhile is somebody else's.
    if (!renameWithoutReplacing(pending.zip(), target)) {
        // Our own file's rename into a folder we wrote in fails so only
        // where the volume took neither the flag nor a hard link.
        if (errno == EPERM || errno == EOPNOTSUPP || errno == ENOSYS || errno == EMLINK)
            throw Failure(Phrase(QT_TRANSLATE_NOOP("Failure", "Couldn't save %1: this drive can't rename a file "
                                                              "without a risk of replacing one put there meanwhile "
                                                              "(%2). The folder was left in place."),
                                 {target.filename().native(), std::strerror(errno)}));
        throw Failure(couldNotSave(target, errno));
    }
    // What took its place since is somebody else's. Not told by the inode
    // number: a FUSE mount without numbers of its own (sshfs) makes them up
    // per name, so a file that took its name as a hard link has another.
    const std::optional<FileIdentity> now = FileIdentity::of(target);
    if (!now || !pending.made() || !now->sameButForInode(*pending.made()))
        throw replaced();
    installed.zip = *now;
    ::rmdir(pending.folder().c_str()); // nothing is pending any more
    // The name too must be on the drive before the folder may go.
    if (const std::optional<Phrase> unsure = Durability::flush(target.parent_path(), target.filename().native()))
        throw Failure(unsure->then(Phrase(QT_TRANSLATE_NOOP("Failure", "The folder was left in place."))));
    return installed;
}

} // namespace Zipper
