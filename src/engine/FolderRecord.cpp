/*
 * Records a folder in a single walk and answers lookups from that record afterwards. take hashes
 * each path and status, counts what a zip can't hold on the way, and sorts at the end, which find
 * relies on. A caller hashes a file's present status with stampOf and compares it with what find
 * returns.
 */
#include "engine/FolderRecord.h"

#include "core/Failure.h"
#include "engine/ExtendedAttributes.h"
#include "engine/FolderWalk.h"
#include "engine/Unreadable.h"

#include <algorithm>
#include <functional>

namespace {

// std::hash is only sure to give equal results within one run of the program, so these values are
// for use in memory, not for keeping.
std::uint64_t pathHash(std::string_view relative) { return std::hash<std::string_view>{}(relative); }

Phrase unkeptPhrase(const FolderRecord::Unkept &unkept)
{
    Phrase found =
        unkept.attribute.starts_with("system.posix_acl_")
            ? Phrase(QT_TRANSLATE_NOOP("Failure", "%1 has an access control list (ACL) that a zip can't hold."),
                     {unkept.example})
            : Phrase(QT_TRANSLATE_NOOP("Failure", "%1 has an extended attribute (%2) that a zip can't hold."),
                     {unkept.example, unkept.attribute});
    // items counts the example too: with 3 items, the text speaks of 2 others.
    if (unkept.items > 1)
        found = found.then(Phrase(QT_TRANSLATE_N_NOOP("Failure", "So do %n other file(s) or folder(s)."),
                                  std::int64_t(unkept.items - 1)));
    return found.then(Phrase(QT_TRANSLATE_NOOP("Failure", "The folder was left in place.")));
}

} // namespace

std::uint64_t FolderRecord::stampOf(const struct stat &status)
{
    // Widened into one array of equal fields, which has no padding: stray bytes between fields
    // would make equal statuses hash differently.
    const std::int64_t fields[] = {std::int64_t(status.st_ino),         std::int64_t(status.st_size),
                                   std::int64_t(status.st_mtim.tv_sec), std::int64_t(status.st_mtim.tv_nsec),
                                   std::int64_t(status.st_ctim.tv_sec), std::int64_t(status.st_ctim.tv_nsec)};
    return std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char *>(fields), sizeof fields));
}

FolderRecord FolderRecord::take(const std::filesystem::path &folder, std::stop_token stop, bool attributesMayGo,
                                const WalkVisit &alsoSee)
{
    FolderRecord record;
    // Counts each item that has such an attribute, but keeps the name and attribute of the first
    // alone.
    const auto note = [&unkept = record.unkept_](std::string_view name, const char *path) {
        std::optional<std::string> attribute = ExtendedAttributes::firstUnkept(path);
        if (attribute && unkept.items++ == 0) {
            unkept.example = name;
            unkept.attribute = std::move(*attribute);
        }
    };
    // The walk passes over the folder itself, so it is looked at here.
    note(folder.filename().native(), folder.c_str());
    const std::optional<Unread> unread = walkFiles(
        folder, stop,
        [&](std::string_view relative, const FTSENT &item) {
            // The zip tool would leave it out and fail only at the end.
            if (const int error = Unreadable::fileError(item))
                throw Zipper::Failure(Unreadable::phrase(relative, error));
            record.files_.emplace_back(pathHash(relative), stampOf(*item.fts_statp));
            note(relative, item.fts_path);
            if (alsoSee)
                alsoSee(relative, item);
        },
        [&](std::string_view relative, const FTSENT &item) { note(relative, item.fts_path); });
    if (unread)
        throw Zipper::Failure(Unreadable::checkPhrase(folder.filename().native(), *unread));
    // Asked only after the walk, so that the count in the message covers the whole folder.
    if (record.unkept_.items > 0 && !attributesMayGo)
        throw Zipper::Failure(unkeptPhrase(record.unkept_));
    std::sort(record.files_.begin(), record.files_.end());
    return record;
}

std::optional<std::uint64_t> FolderRecord::find(std::string_view relative) const
{
    const std::uint64_t hash = pathHash(relative);
    // No stamp is below 0, so this finds the first pair with the hash, if there is one: for hash
    // 7, (7, 0) sorts after (5, 9) and not after (7, 3).
    const auto found = std::lower_bound(files_.begin(), files_.end(), std::pair(hash, std::uint64_t(0)));
    if (found == files_.end() || found->first != hash)
        return std::nullopt;
    return found->second;
}
