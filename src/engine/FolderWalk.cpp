#include "engine/FolderWalk.h"

#include "core/Cancelled.h"

#include <cerrno>
#include <memory>

bool walkFiles(const std::filesystem::path &folder, std::stop_token stop, const WalkVisit &visit,
               const WalkVisit &visitFolder)
{
    Cancelled::throwIfRequested(stop);
    char *roots[] = {const_cast<char *>(folder.c_str()), nullptr};
    const std::unique_ptr<FTS, int (*)(FTS *)> walk(::fts_open(roots, FTS_PHYSICAL | FTS_NOCHDIR, nullptr),
                                                    ::fts_close);
    if (!walk)
        return false;
    // Every item the walk yields is {folder}/{relative path}.
    const std::size_t relativeStart = (folder / "").native().size();
    for (;;) {
        errno = 0;
        const FTSENT *item = ::fts_read(walk.get());
        // Only after a first read: glibc's fts_close leaves the roots of a
        // walk never read allocated.
        Cancelled::throwIfRequested(stop);
        if (!item)
            return errno == 0;
        const bool isDirectory = item->fts_info == FTS_D || item->fts_info == FTS_DP || item->fts_info == FTS_DC;
        const bool unread = item->fts_info == FTS_DNR || item->fts_info == FTS_ERR || item->fts_info == FTS_NS;
        if (unread || (item->fts_level == FTS_ROOTLEVEL && !isDirectory))
            return false;
        if (item->fts_level == FTS_ROOTLEVEL)
            continue;
        const std::string_view relative = std::string_view(item->fts_path, item->fts_pathlen).substr(relativeStart);
        if (!isDirectory)
            visit(relative, *item);
        else if (visitFolder && item->fts_info == FTS_D)
            visitFolder(relative, *item);
    }
}
