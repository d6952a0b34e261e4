#include "FolderRecord.h"

#include "Failure.h"
#include "FolderWalk.h"

namespace {

bool sameTime(const timespec &a, const timespec &b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

} // namespace

bool FolderRecord::Stamp::operator==(const Stamp &other) const
{
    return inode == other.inode && size == other.size && sameTime(modified, other.modified)
        && sameTime(changed, other.changed);
}

FolderRecord::Stamp FolderRecord::stampOf(const struct stat &status)
{
    return Stamp{status.st_ino, status.st_size, status.st_mtim, status.st_ctim};
}

FolderRecord FolderRecord::take(const std::filesystem::path &folder, std::stop_token stop)
{
    FolderRecord record;
    const bool whole = walkFiles(folder, stop, [&record](std::string_view relative, const FTSENT &item) {
        record.stamps_.emplace(std::string(relative), stampOf(*item.fts_statp));
    });
    if (!whole)
        throw Zipper::Failure("Couldn't read " + folder.filename().native() + " to check the zip against it.");
    return record;
}

const FolderRecord::Stamp *FolderRecord::find(const std::string &relative) const
{
    const auto found = stamps_.find(relative);
    return found == stamps_.end() ? nullptr : &found->second;
}
