#include "Zipper.h"

#include "Cancelled.h"
#include "Names.h"
#include "TemporaryName.h"
#include "ToolOutput.h"
#include "ZipIndex.h"

#include <QString>

#include <fcntl.h>
#include <fts.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <system_error>
#include <unordered_set>
#include <vector>

namespace fs = std::filesystem;

namespace Zipper {
namespace {

const std::vector<std::string> zipPrefixes{"adding:", "updating:"};

using NameSet = std::unordered_set<std::string>;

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

// zip writes into a scratch file "zi" + six mkstemp characters beside its
// target and renames it only at the end. It removes that file on every exit
// of its own, but not when it is killed, so after a failed run we remove
// what it certainly left: a name that was not there before the run, a
// regular file of ours that is empty or begins with the zip's first entry,
// the folder itself.
class ScratchFiles {
public:
    ScratchFiles(fs::path parent, std::string folderName)
        : parent_(std::move(parent)), firstEntry_(std::move(folderName) + "/"), before_(names())
    {
    }

    void removeLeftovers() const
    {
        for (const std::string &name : names())
            if (std::find(before_.begin(), before_.end(), name) == before_.end() && isOurs(parent_ / name))
                ::unlink((parent_ / name).c_str());
    }

private:
    static bool isScratchName(std::string_view name)
    {
        const auto isAlphanumeric = [](unsigned char c) {
            return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        };
        return name.size() == 8 && name.starts_with("zi") && std::all_of(name.begin() + 2, name.end(), isAlphanumeric);
    }

    std::vector<std::string> names() const
    {
        std::vector<std::string> found;
        std::error_code error;
        for (fs::directory_iterator it(parent_, error), end; !error && it != end; it.increment(error))
            if (std::string name = it->path().filename().native(); isScratchName(name))
                found.push_back(std::move(name));
        return found;
    }

    bool isOurs(const fs::path &path) const
    {
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0)
            return false;
        struct stat status {};
        std::string head(30 + firstEntry_.size(), '\0');
        const bool regularOfOurs = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == ::geteuid();
        const ssize_t n = regularOfOurs ? ::pread(fd, head.data(), head.size(), 0) : -1;
        ::close(fd);
        if (n == 0)
            return status.st_size == 0;
        if (n != ssize_t(head.size()) || !head.starts_with(std::string_view("PK\3\4", 4)))
            return false;
        const auto nameLength = std::size_t(std::uint8_t(head[26])) | std::size_t(std::uint8_t(head[27])) << 8;
        return nameLength == firstEntry_.size() && std::string_view(head).substr(30) == firstEntry_;
    }

    fs::path parent_;
    std::string firstEntry_;
    std::vector<std::string> before_;
};

bool isAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return c < 0x80; });
}

// Names compare as Unicode text with normalisation folded. Invalid UTF-8
// decodes to U+FFFD exactly as ZipIndex decodes entry names.
std::string normalised(std::string_view name)
{
    return QString::fromUtf8(name.data(), qsizetype(name.size()))
        .normalized(QString::NormalizationForm_C)
        .toStdString();
}

// Re-keys only the names that normalisation changes, moving each node, so
// the set never holds two copies of a name.
NameSet normalisedNames(NameSet names)
{
    std::vector<NameSet::node_type> changed;
    for (auto it = names.begin(); it != names.end();) {
        if (isAscii(*it)) {
            ++it;
            continue;
        }
        std::string name = normalised(*it);
        if (name == *it) {
            ++it;
            continue;
        }
        const auto next = std::next(it);
        auto node = names.extract(it);
        node.value() = std::move(name);
        changed.push_back(std::move(node));
        it = next;
    }
    for (auto &node : changed)
        names.insert(std::move(node));
    return names;
}

bool contains(const NameSet &names, const std::string &name)
{
    return names.contains(isAscii(name) ? name : normalised(name));
}

} // namespace

fs::path zip(const fs::path &folder, const Progress &progress, std::stop_token stop)
{
    Cancelled::throwIfRequested(stop);

    const fs::path parent = folder.parent_path();
    const std::string name = folder.filename().native();
    const fs::path target = parent / (name + ".zip");
    const TemporaryFile temporary(parent / TemporaryName::make(name, "-zip-", ".zip"));
    const ScratchFiles scratch(parent, name);

    ZipRun tool(Names::zipTool, parent, {"-r", "-y", temporary.path().filename().native(), name}, zipPrefixes,
                progress);
    const ZipRun::Result result = tool.run(stop);
    if (result.status != 0) {
        scratch.removeLeftovers();
        Cancelled::throwIfRequested(stop);
        throw Failure(ToolOutput::message("zip", result));
    }
    // A stop that came as the tool finished still leaves any older zip alone.
    Cancelled::throwIfRequested(stop);

    if (::rename(temporary.path().c_str(), target.c_str()) != 0)
        throw Failure("Couldn't save " + target.filename().native() + ": " + std::strerror(errno));
    return target;
}

void check(const fs::path &zip, const fs::path &folder, std::stop_token stop)
{
    Cancelled::throwIfRequested(stop);

    ZipRun tool(Names::unzipTool, zip.parent_path(), {"-tqq", zip.filename().native()}, zipPrefixes);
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

    const NameSet names = normalisedNames(ZipIndex::entryNames(zip));
    const std::string folderName = folder.filename().native();
    const auto unreadable = [&folderName] {
        return Failure("Couldn't read " + folderName + " to check the zip against it.");
    };

    // fts rather than std::filesystem's walk: it takes the file type from the
    // directory entry and builds no path object per item, about ten times
    // faster. Links are visited as links, and a subfolder that can't be
    // opened is reported, not taken as empty.
    char *roots[] = {const_cast<char *>(folder.c_str()), nullptr};
    const std::unique_ptr<FTS, int (*)(FTS *)> walk(::fts_open(roots, FTS_PHYSICAL | FTS_NOSTAT | FTS_NOCHDIR, nullptr),
                                                    ::fts_close);
    if (!walk)
        throw unreadable();

    // Every item the walk yields is {folder}/{relative path}.
    const std::size_t relativeStart = (folder / "").native().size();
    std::string key = folderName + "/";
    const std::size_t prefixLength = key.size();

    std::uint64_t missing = 0;
    std::string example;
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
        if (!contains(names, key) && missing++ == 0)
            example = relative;
    }

    if (missing > 0) {
        const std::string count = missing == 1 ? "1 file isn't" : std::to_string(missing) + " files aren't";
        throw Failure(count + " in the zip (e.g. " + example + "). The folder was left in place.");
    }
}

} // namespace Zipper
