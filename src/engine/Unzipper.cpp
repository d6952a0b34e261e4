#include "Unzipper.h"

#include "Cancelled.h"
#include "Names.h"
#include "SystemError.h"
#include "TemporaryName.h"
#include "ToolOutput.h"
#include "ZipIndex.h"
#include "Zipper.h"

#include <QByteArrayView>
#include <QString>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace Unzipper {
namespace {

constexpr std::string_view macosx = "__MACOSX/";
constexpr std::string_view replacement = "\xEF\xBF\xBD"; // U+FFFD

// The hidden folder unzip writes into, removed with its contents on every
// way out. Links inside are removed, never followed.
class TemporaryFolder {
public:
    explicit TemporaryFolder(fs::path path) : path_(std::move(path))
    {
        if (::mkdir(path_.c_str(), 0777) != 0)
            throw SystemError(errno, path_);
    }
    ~TemporaryFolder()
    {
        std::error_code error;
        fs::remove_all(path_, error);
        if (!error)
            return;
        // A zip can hold folders without write or search permission, which
        // unzip restores; open them up so their contents can go too.
        error.clear();
        for (fs::recursive_directory_iterator it(path_, error), end; !error && it != end; it.increment(error)) {
            std::error_code ignored;
            if (it->symlink_status(ignored).type() == fs::file_type::directory)
                fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        }
        fs::remove_all(path_, error);
    }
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

// Whether the entry came out beneath folder. The index gives invalid UTF-8
// as U+FFFD while unzip writes the raw bytes, so a name holding U+FFFD that
// isn't there as it stands is looked for piece by piece, by decoded name.
bool cameOut(const fs::path &folder, const std::string &entry)
{
    if (present(folder / entry))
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
    return true;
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
}

void checkEverythingCameOut(const fs::path &folder, const std::vector<std::string> &kept, const std::stop_token &stop)
{
    std::size_t missing = 0;
    const std::string *example = nullptr;
    for (const std::string &entry : kept) {
        Cancelled::throwIfRequested(stop);
        if (cameOut(folder, entry))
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

} // namespace

bool unzip(const fs::path &zip, const SetAside &setAside, const Progress &progress, std::stop_token stop)
{
    Cancelled::throwIfRequested(stop);

    const fs::path parent = zip.parent_path();
    const std::string name = zip.stem().native();
    const fs::path destination = parent / name;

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
    ZipRun tool(Names::unzipTool, parent, std::move(arguments), {"creating:", "inflating:", "extracting:", "linking:"},
                progress);
    const ZipRun::Result result = tool.run(stop);
    if (result.status != 0) {
        Cancelled::throwIfRequested(stop);
        throw Zipper::Failure(ToolOutput::message("unzip", result));
    }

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
    if (::rename(restored.c_str(), destination.c_str()) != 0)
        throw SystemError(errno, destination);
    if (mode)
        ::chmod(destination.c_str(), *mode);
    return occupied;
}

} // namespace Unzipper
