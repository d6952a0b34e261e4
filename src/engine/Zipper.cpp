#include "Zipper.h"

#include "Cancelled.h"
#include "Leftovers.h"
#include "Names.h"
#include "ProgressLines.h"
#include "SafeRename.h"
#include "TemporaryName.h"
#include "ToolOutput.h"
#include "UnicodeName.h"
#include "ZipIndex.h"

#include <fts.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <vector>

namespace fs = std::filesystem;

namespace Zipper {
namespace {

// The hidden temporary zip goes on every way out; once renamed into place
// there is nothing left to remove.
class TemporaryFile {
public:
    explicit TemporaryFile(fs::path path) : path_(std::move(path)) {}
    ~TemporaryFile()
    {
        std::error_code ignored;
        fs::remove(path_, ignored);
    }
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;

    const fs::path &path() const { return path_; }

private:
    fs::path path_;
};

// zip writes into a scratch file beside its target and renames it only at
// the end. It removes that file on every exit of its own, but not when it is
// killed, so after a failed run we remove what it certainly left: a name that
// was not there before the run and a scratch file of this folder's.
class ScratchFiles {
public:
    ScratchFiles(fs::path parent, std::string folderName)
        : parent_(std::move(parent)), folderName_(std::move(folderName)), before_(Leftovers::zipScratchNames(parent_))
    {
    }

    void removeLeftovers() const
    {
        for (const std::string &name : Leftovers::zipScratchNames(parent_))
            if (std::find(before_.begin(), before_.end(), name) == before_.end()
                && Leftovers::isZipScratchOf(parent_ / name, folderName_))
                ::unlink((parent_ / name).c_str());
    }

private:
    fs::path parent_;
    std::string folderName_;
    std::vector<std::string> before_;
};

// What the zip recorded of a file, by its name in normalisation form C.
struct Recorded {
    std::uint64_t size;
    std::optional<std::int64_t> modified;
    bool dosTime;
};
using Index = std::unordered_map<std::string, Recorded>;

Index indexOf(std::vector<ZipIndex::Entry> entries)
{
    Index index;
    index.reserve(entries.size());
    for (ZipIndex::Entry &entry : entries)
        index.emplace(UnicodeName::normalised(std::move(entry.name)), Recorded{entry.size, entry.modified, entry.dosTime});
    return index;
}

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

std::string countPhrase(std::uint64_t count, const char *one, const char *many)
{
    return count == 1 ? std::string("1 file ") + one : std::to_string(count) + " files " + many;
}

} // namespace

fs::path zip(const fs::path &folder, const Progress &progress, std::stop_token stop)
{
    Cancelled::throwIfRequested(stop);

    const fs::path parent = folder.parent_path();
    const std::string name = folder.filename().native();
    const fs::path target = parent / (name + ".zip");
    // zip would take a file or a link of that name as a one-entry zip and
    // put it in place of a good one.
    struct stat status;
    if (::lstat(folder.c_str(), &status) == 0 && !S_ISDIR(status.st_mode))
        throw Failure(name + " isn't a folder but a file or a link. Nothing was changed.");
    const bool replacing = ::lstat(target.c_str(), &status) == 0;
    const TemporaryFile temporary(parent / TemporaryName::make(name, "-zip-", ".zip"));
    const ScratchFiles scratch(parent, name);

    ZipRun tool(Names::zipTool, parent, {"-r", "-y", temporary.path().filename().native(), name}, ProgressLines::zip,
                progress);
    const ZipRun::Result result = tool.run(stop);
    if (result.status != 0) {
        scratch.removeLeftovers();
        Cancelled::throwIfRequested(stop);
        throw Failure(ToolOutput::message("zip", result));
    }
    // A stop that came as the tool finished still leaves any older zip alone.
    Cancelled::throwIfRequested(stop);

    // A zip that wasn't there when the run began is somebody else's.
    const bool renamed = replacing ? ::rename(temporary.path().c_str(), target.c_str()) == 0
                                   : renameWithoutReplacing(temporary.path(), target);
    if (!renamed)
        throw Failure("Couldn't save " + target.filename().native() + ": " + std::strerror(errno));
    return target;
}

void check(const fs::path &zip, const fs::path &folder, std::stop_token stop)
{
    Cancelled::throwIfRequested(stop);

    ZipRun tool(Names::unzipTool, zip.parent_path(), {"-tqq", zip.filename().native()}, ProgressLines::zip);
    const ZipRun::Result result = tool.run(stop);
    if (result.status != 0) {
        Cancelled::throwIfRequested(stop);
        throw Failure("The zip didn't test clean: " + ToolOutput::lastLine("unzip", result));
    }
    verify(zip, folder, stop);
}

void verify(const fs::path &zip, const fs::path &folder, std::stop_token stop)
{
    Cancelled::throwIfRequested(stop);

    const Index index = indexOf(ZipIndex::entries(zip));
    const std::string folderName = folder.filename().native();
    const auto unreadable = [&folderName] {
        return Failure("Couldn't read " + folderName + " to check the zip against it.");
    };

    // fts rather than std::filesystem's walk: it builds no path object per
    // item, several times faster. Every item is stat'ed, for the sizes and
    // times and because folder link counts are made up on CIFS and some FUSE
    // mounts. Links are visited as links, and a subfolder that can't be
    // opened is reported, not taken as empty.
    char *roots[] = {const_cast<char *>(folder.c_str()), nullptr};
    const std::unique_ptr<FTS, int (*)(FTS *)> walk(::fts_open(roots, FTS_PHYSICAL | FTS_NOCHDIR, nullptr), ::fts_close);
    if (!walk)
        throw unreadable();

    // Every item the walk yields is {folder}/{relative path}.
    const std::size_t relativeStart = (folder / "").native().size();
    std::string key = folderName + "/";
    const std::size_t prefixLength = key.size();

    std::uint64_t missing = 0;
    std::uint64_t changed = 0;
    std::string missingExample;
    std::string changedExample;
    for (;;) {
        Cancelled::throwIfRequested(stop);
        errno = 0;
        const FTSENT *item = ::fts_read(walk.get());
        if (!item) {
            if (errno != 0)
                throw unreadable();
            break;
        }
        const bool isDirectory = item->fts_info == FTS_D || item->fts_info == FTS_DP || item->fts_info == FTS_DC;
        const bool unread = item->fts_info == FTS_DNR || item->fts_info == FTS_ERR || item->fts_info == FTS_NS;
        if (unread || (item->fts_level == FTS_ROOTLEVEL && !isDirectory))
            throw unreadable();
        if (isDirectory)
            continue;
        const auto relative = std::string_view(item->fts_path, item->fts_pathlen).substr(relativeStart);
        key.resize(prefixLength);
        key.append(relative);
        const auto found = index.find(UnicodeName::normalised(key));
        if (found == index.end()) {
            if (missing++ == 0)
                missingExample = relative;
        } else if (item->fts_info == FTS_F && !unchanged(*item->fts_statp, found->second)) {
            if (changed++ == 0)
                changedExample = relative;
        }
    }

    if (missing > 0)
        throw Failure(countPhrase(missing, "isn't", "aren't") + " in the zip (e.g. " + missingExample
                      + "). The folder was left in place.");
    if (changed > 0)
        throw Failure("The folder changed after zipping: " + countPhrase(changed, "differs", "differ")
                      + " from the zip (e.g. " + changedExample + "). The folder was left in place.");
}

} // namespace Zipper
