#include "engine/Leftovers.h"

#include "core/Names.h"
#include "engine/OutgoingFolder.h"
#include "engine/TemporaryName.h"
#include "engine/TreeRemoval.h"
#include "engine/Zipper.h"

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace Leftovers {
namespace {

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

// A folder taken from its path for removal, whose run ended before it was
// proven or gone.
std::optional<Leftover> settleOutgoing(const fs::path &taken, const fs::path &original)
{
    const fs::path zip = original.parent_path() / (original.filename().native() + ".zip");
    std::string fate;
    try {
        if (!Zipper::differences(zip, taken, original.filename().native(), nullptr, {}))
            return removeTree(taken) ? std::optional(Leftover{taken.filename().native(), {}}) : std::nullopt;
    } catch (const std::exception &) {
    }
    return Leftover{taken.filename().native(), OutgoingFolder::putBack(taken, original, false).english()};
}

} // namespace

std::vector<Leftover> removeStale(const SidecarItem &item)
{
    const bool folder = item.kind == SidecarItem::Kind::folder;
    const fs::path parent = item.url.parent_path();
    const std::string name = (folder ? item.url.filename() : item.url.stem()).native();
    struct stat source;
    if (::lstat(item.url.c_str(), &source) != 0)
        return {};

    std::vector<Leftover> found;
    for (const std::string &candidate : namesIn(parent)) {
        const fs::path path = parent / candidate;
        bool gone = false;
        if (TemporaryName::matches(candidate, name, "-zip-", ".zip"))
            gone = ownedAs(path, S_IFREG) && ::unlink(path.c_str()) == 0;
        else if (TemporaryName::matches(candidate, name, "-zip-") || TemporaryName::matches(candidate, name, "-unzip-"))
            gone = ownedAs(path, S_IFDIR) && removeTree(path);
        else if (TemporaryName::matches(candidate, name, "-remove-") && ownedAs(path, S_IFDIR)) {
            if (std::optional<Leftover> settled = settleOutgoing(path, parent / name))
                found.push_back(std::move(*settled));
        }
        if (gone)
            found.push_back({candidate, {}});
    }
    return found;
}

} // namespace Leftovers
