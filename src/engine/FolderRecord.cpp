#include "engine/FolderRecord.h"

#include "core/Failure.h"
#include "engine/FolderWalk.h"

#include <algorithm>
#include <functional>

namespace {

std::uint64_t pathHash(std::string_view relative) { return std::hash<std::string_view>{}(relative); }

} // namespace

std::uint64_t FolderRecord::stampOf(const struct stat &status)
{
    const std::int64_t fields[] = {std::int64_t(status.st_ino),         std::int64_t(status.st_size),
                                   std::int64_t(status.st_mtim.tv_sec), std::int64_t(status.st_mtim.tv_nsec),
                                   std::int64_t(status.st_ctim.tv_sec), std::int64_t(status.st_ctim.tv_nsec)};
    return std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char *>(fields), sizeof fields));
}

FolderRecord FolderRecord::take(const std::filesystem::path &folder, std::stop_token stop)
{
    FolderRecord record;
    const bool whole = walkFiles(folder, stop, [&record](std::string_view relative, const FTSENT &item) {
        record.files_.emplace_back(pathHash(relative), stampOf(*item.fts_statp));
    });
    if (!whole)
        throw Zipper::Failure(Phrase(QT_TRANSLATE_NOOP("Failure", "Couldn't read %1 to check the zip against it."),
                                     {folder.filename().native()}));
    std::sort(record.files_.begin(), record.files_.end());
    return record;
}

std::optional<std::uint64_t> FolderRecord::find(std::string_view relative) const
{
    const std::uint64_t hash = pathHash(relative);
    const auto found = std::lower_bound(files_.begin(), files_.end(), std::pair(hash, std::uint64_t(0)));
    if (found == files_.end() || found->first != hash)
        return std::nullopt;
    return found->second;
}
