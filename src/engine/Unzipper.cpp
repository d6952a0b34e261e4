#include "Unzipper.h"

#include "Cancelled.h"
#include "Names.h"
#include "ProgressLines.h"
#include "SafeRename.h"
#include "SystemError.h"
#include "TemporaryName.h"
#include "ToolOutput.h"
#include "TreeRemoval.h"
#include "UnicodeName.h"
#include "ZipIndex.h"
#include "Zipper.h"

#include <QByteArrayView>
#include <QString>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace Unzipper {
namespace {

constexpr std::string_view macosx = "__MACOSX/";
constexpr std::string_view replacement = "\xEF\xBF\xBD"; // U+FFFD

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

bool present(const fs::path &path, struct stat &status)
{
    return ::lstat(path.c_str(), &status) == 0;
}

bool present(const fs::path &path)
{
    struct stat status;
    return present(path, status);
}

std::vector<std::string_view> pieces(std::string_view name)
{
    std::vector<std::string_view> result;
    for (std::size_t start = 0; start <= name.size();) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        if (end > start)
            result.push_back(name.substr(start, end - start));
        start = end + 1;
    }
    return result;
}

// The index reader's form of a name on disk.
std::string decoded(const std::string &bytes)
{
    return QString::fromUtf8(QByteArrayView(bytes.data(), qsizetype(bytes.size()))).toStdString();
}

// Whether the entry came out beneath folder, and what it found there. The
// index gives invalid UTF-8 as U+FFFD while unzip writes the raw bytes, so a
// name holding U+FFFD that isn't there as it stands is looked for piece by
// piece, by decoded name.
bool cameOut(const fs::path &folder, const std::string &entry, struct stat &found)
{
    if (present(folder / entry, found))
        return true;
    if (entry.find(replacement) == std::string::npos)
        return false;
    fs::path at = folder;
    for (const std::string_view piece : pieces(entry)) {
        if (present(at / piece)) {
            at /= piece;
            continue;
        }
        std::error_code error;
        fs::directory_iterator it(at, error), end;
        for (; !error && it != end; it.increment(error)) {
            if (decoded(it->path().filename().native()) == piece)
                break;
        }
        if (error || it == end)
            return false;
        at = it->path();
    }
    return present(at, found);
}

void vet(const std::vector<std::string> &kept, const std::string &name)
{
    if (kept.empty())
        throw Zipper::Failure("The zip is empty, so it was left alone.");
    const std::string folder = name + "/";
    for (const std::string &entry : kept) {
        if (!entry.starts_with(folder))
            throw Zipper::Failure("This zip doesn't hold a single " + name + " folder, so it was left alone.");
    }
    for (const std::string &entry : kept) {
        for (const std::string_view piece : pieces(entry)) {
            if (piece == "..")
                throw Zipper::Failure("This zip has paths that point outside its folder, so it was left alone.");
        }
    }
    // unzip writes a repeated name over the first, which is then lost.
    std::unordered_set<std::string> seen;
    seen.reserve(kept.size());
    for (const std::string &entry : kept) {
        if (!seen.insert(UnicodeName::normalised(entry)).second)
            throw Zipper::Failure("This zip names " + entry + " twice, so it was left alone.");
    }
}

// On a destination that folds letter case (vfat, exFAT, a CIFS share) two
// entries can land on one file; so each file entry must find a file of its
// own, and a second entry finding the same one counts as not come out.
void checkEverythingCameOut(const fs::path &folder, const std::vector<std::string> &kept, const std::stop_token &stop)
{
    std::size_t missing = 0;
    const std::string *example = nullptr;
    std::unordered_set<ino_t> files; // all on the one volume of the folder
    for (const std::string &entry : kept) {
        Cancelled::throwIfRequested(stop);
        struct stat found;
        if (cameOut(folder, entry, found) && (entry.ends_with('/') || files.insert(found.st_ino).second))
            continue;
        ++missing;
        if (!example)
            example = &entry;
    }
    if (missing == 0)
        return;
    const std::string count = missing == 1 ? "1 file didn't" : std::to_string(missing) + " files didn't";
    throw Zipper::Failure(count + " come out of the zip (e.g. " + *example + "). Nothing was changed.");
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

// What tells a zip from its replacement: unzip reopens it by name.
struct ZipState {
    dev_t device;
    ino_t inode;
    off_t size;
    timespec modified;

    // None when nothing is at the path.
    static std::optional<ZipState> of(const fs::path &zip)
    {
        struct stat status;
        if (::stat(zip.c_str(), &status) != 0) {
            if (errno == ENOENT)
                return std::nullopt;
            throw SystemError(errno, zip);
        }
        return ZipState{status.st_dev, status.st_ino, status.st_size, status.st_mtim};
    }
    bool operator==(const ZipState &other) const
    {
        return device == other.device && inode == other.inode && size == other.size
            && modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
    }
};

} // namespace

bool unzip(const fs::path &zip, const SetAside &setAside, const Progress &progress, std::stop_token stop)
{
    Cancelled::throwIfRequested(stop);

    const fs::path parent = zip.parent_path();
    const std::string name = zip.stem().native();
    const fs::path destination = parent / name;

    const std::optional<ZipState> vetted = ZipState::of(zip); // none: the index read fails next
    std::vector<std::string> kept;
    bool hadMacosx = false;
    for (ZipIndex::Entry &entry : ZipIndex::entries(zip)) {
        if (entry.name.starts_with(macosx))
            hadMacosx = true;
        else
            kept.push_back(std::move(entry.name));
    }
    vet(kept, name);

    const TemporaryFolder temporary(parent / TemporaryName::make(name, "-unzip-"));
    // "-^" keeps names byte for byte: without it unzip silently drops tabs,
    // line feeds and any byte it can't print.
    std::vector<std::string> arguments{"-^", "-o", zip.filename().native(), "-d", temporary.path().filename().native()};
    if (hadMacosx)
        arguments.insert(arguments.end(), {"-x", std::string(macosx) + "*"});
    ZipRun tool(Names::unzipTool, parent, std::move(arguments), ProgressLines::unzip,
                progress);
    const ZipRun::Result result = tool.run(stop);
    if (result.status != 0) {
        Cancelled::throwIfRequested(stop);
        throw Zipper::Failure(ToolOutput::message("unzip", result));
    }
    // A zip deleted meanwhile leaves what came out of it, checked below, as
    // the only copy of its contents: that is kept.
    if (const std::optional<ZipState> now = ZipState::of(zip); now && now != vetted)
        throw Zipper::Failure(zip.filename().native() + " changed while it was being unzipped. Nothing was changed.");

    checkEverythingCameOut(temporary.path(), kept, stop);
    Cancelled::throwIfRequested(stop);

    const fs::path restored = temporary.path() / name;
    const std::optional<mode_t> mode = lendWritePermission(restored);
    const bool occupied = present(destination);
    if (occupied) {
        try {
            setAside(destination);
        } catch (const std::exception &error) {
            throw Zipper::Failure("A " + name + " folder is already here and couldn't be moved to the Trash ("
                                  + error.what() + "). Nothing was changed.");
        }
    }
    // Whatever took the destination after it was cleared stays.
    if (!renameWithoutReplacing(restored, destination))
        throw SystemError(errno, destination);
    if (mode)
        ::chmod(destination.c_str(), *mode);
    return occupied;
}

} // namespace Unzipper
