#include "engine/Leftovers.h"

#include "core/Names.h"
#include "engine/OutgoingFolder.h"
#include "engine/Ownership.h"
#include "engine/ProvenRemoval.h"
#include "engine/TemporaryName.h"
#include "engine/TreeRemoval.h"
#include "engine/Zipper.h"

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace Leftovers {
namespace {

constexpr std::string_view outgoingMarker = "-remove-";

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

// Where the item's folder is, or was: its folder, or the one its zip holds.
fs::path originalOf(const SidecarItem &item)
{
    return item.kind == SidecarItem::Kind::folder ? item.path : item.path.parent_path() / item.path.stem();
}

// Why a folder taken from its path for removal may not go yet; none when
// the zip beside is the running user's and holds every file and folder of
// it, contents compared: what it holds was proven before it was taken, but
// a run cut short may have left it half-removed, anything since may have
// changed it, and another user may have named a folder of ours so and put a
// zip of theirs beside it. The record, taken first, is what its removal
// then holds it to.
std::optional<Phrase> whyItStays(const fs::path &taken, const fs::path &original, FolderRecord &record)
{
    const fs::path zip = Zipper::zipBeside(original);
    try {
        if (!Ownership::isOurs(zip))
            return Phrase(QT_TRANSLATE_NOOP("Failure", "%1 belongs to another user."),
                          {zip.filename().native()});
        record = FolderRecord::take(taken, {});
        return Zipper::differences(zip, taken, original.filename().native(), &record, {}, Zipper::Proof::contents);
    } catch (const std::exception &error) {
        return Zipper::reasonOf(error);
    }
}

Leftover settleOutgoing(const fs::path &taken, const fs::path &original)
{
    const std::string name = taken.filename().native();
    FolderRecord record;
    if (const std::optional<Phrase> why = whyItStays(taken, original, record))
        return {name, why->then(OutgoingFolder::putBack(taken, original, false)), true};
    const std::optional<ProvenRemoval::Kept> kept = ProvenRemoval::remove(taken, &record);
    if (!kept)
        return {name, std::nullopt, true};
    return {name, OutgoingFolder::whatIsLeft(*kept, Zipper::zipBeside(original), taken, original), true,
            kept->inZip};
}

std::vector<fs::path> outgoingAmong(const std::vector<std::string> &names, const fs::path &original)
{
    std::vector<fs::path> found;
    for (const std::string &candidate : names) {
        const fs::path path = original.parent_path() / candidate;
        if (TemporaryName::matches(candidate, original.filename().native(), outgoingMarker) && ownedAs(path, S_IFDIR))
            found.push_back(path);
    }
    return found;
}

} // namespace

bool isOutgoing(std::string_view name) { return TemporaryName::matches(name, Names::folder, outgoingMarker); }

std::vector<Leftover> removeStale(const SidecarItem &item)
{
    const fs::path original = originalOf(item);
    const fs::path parent = original.parent_path();
    const std::string name = original.filename().native();

    std::vector<Leftover> found;
    const std::vector<std::string> names = namesIn(parent);
    for (const std::string &candidate : names) {
        const fs::path path = parent / candidate;
        bool gone = false;
        if (TemporaryName::matches(candidate, name, "-zip-", ".zip"))
            gone = ownedAs(path, S_IFREG) && ::unlink(path.c_str()) == 0;
        else if (TemporaryName::matches(candidate, name, "-zip-") || TemporaryName::matches(candidate, name, "-unzip-"))
            gone = ownedAs(path, S_IFDIR) && removeTree(path);
        if (gone)
            found.push_back({candidate});
    }
    for (const fs::path &taken : outgoingAmong(names, original))
        found.push_back(settleOutgoing(taken, original));
    return found;
}

std::vector<Leftover> survey(const SidecarItem &item)
{
    const fs::path original = originalOf(item);
    std::vector<Leftover> found;
    for (const fs::path &taken : outgoingAmong(namesIn(original.parent_path()), original)) {
        FolderRecord record;
        std::optional<Phrase> why = whyItStays(taken, original, record);
        found.push_back({taken.filename().native(), std::move(why), true});
    }
    return found;
}

} // namespace Leftovers
