#include "Leftovers.h"

#include "TemporaryName.h"
#include "TreeRemoval.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

namespace fs = std::filesystem;

namespace Leftovers {
namespace {

bool isZipScratchName(std::string_view name)
{
    const auto isAlphanumeric = [](unsigned char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    };
    return name.size() == 8 && name.starts_with("zi") && std::all_of(name.begin() + 2, name.end(), isAlphanumeric);
}

std::vector<std::string> namesIn(const fs::path &parent)
{
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(parent, error), end; !error && it != end; it.increment(error))
        names.push_back(it->path().filename().native());
    return names;
}

// Links are never ours: the item itself, not what it points to, is looked at.
bool ownedAs(const fs::path &path, mode_t type)
{
    struct stat status;
    return ::lstat(path.c_str(), &status) == 0 && (status.st_mode & S_IFMT) == type && status.st_uid == ::geteuid();
}

} // namespace

std::vector<std::string> zipScratchNames(const fs::path &parent)
{
    std::vector<std::string> names = namesIn(parent);
    std::erase_if(names, [](const std::string &name) { return !isZipScratchName(name); });
    return names;
}

bool isZipScratchOf(const fs::path &file, std::string_view folderName)
{
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    const std::string firstEntry = std::string(folderName) + "/";
    struct stat status {};
    std::string head(30 + firstEntry.size(), '\0');
    const bool regularOfOurs = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == ::geteuid();
    const ssize_t n = regularOfOurs ? ::pread(fd, head.data(), head.size(), 0) : -1;
    ::close(fd);
    if (n == 0)
        return status.st_size == 0;
    if (n != ssize_t(head.size()) || !head.starts_with(std::string_view("PK\3\4", 4)))
        return false;
    const auto nameLength = std::size_t(std::uint8_t(head[26])) | std::size_t(std::uint8_t(head[27])) << 8;
    return nameLength == firstEntry.size() && std::string_view(head).substr(30) == firstEntry;
}

std::vector<std::string> removeStale(const SidecarItem &item)
{
    const bool folder = item.kind == SidecarItem::Kind::folder;
    const fs::path parent = item.url.parent_path();
    const std::string name = (folder ? item.url.filename() : item.url.stem()).native();
    struct stat source;
    if (::lstat(item.url.c_str(), &source) != 0)
        return {};

    std::vector<std::string> removed;
    for (const std::string &candidate : namesIn(parent)) {
        const fs::path path = parent / candidate;
        bool gone = false;
        if (TemporaryName::matches(candidate, name, "-zip-", ".zip"))
            gone = ownedAs(path, S_IFREG) && ::unlink(path.c_str()) == 0;
        else if (TemporaryName::matches(candidate, name, "-unzip-"))
            gone = ownedAs(path, S_IFDIR) && removeTree(path);
        else if (folder && isZipScratchName(candidate))
            gone = isZipScratchOf(path, name) && ::unlink(path.c_str()) == 0;
        if (gone)
            removed.push_back(candidate);
    }
    return removed;
}

} // namespace Leftovers
