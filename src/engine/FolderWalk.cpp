/*
 * Drives fts over one folder and sorts what it yields into files, folders and failures. The first
 * item that can't be read ends the walk, by which time the visitors have already seen the items
 * before it.
 */
#include "engine/FolderWalk.h"

#include "core/Cancelled.h"

#include <cerrno>
#include <memory>

std::optional<Unread> walkFiles(const std::filesystem::path &folder, std::stop_token stop, const WalkVisit &visit,
                                const WalkVisit &visitFolder)
{
    Cancelled::throwIfRequested(stop);
    char *roots[] = {const_cast<char *>(folder.c_str()), nullptr};
    // FTS_NOCHDIR leaves the working directory, which all threads share, as it is, so a relative
    // fts_path still opens from there.
    const std::unique_ptr<FTS, int (*)(FTS *)> walk(::fts_open(roots, FTS_PHYSICAL | FTS_NOCHDIR, nullptr),
                                                    ::fts_close);
    if (!walk)
        return Unread{{}, errno};
    // Every item the walk yields is {folder}/{relative path}.
    const std::size_t relativeStart = (folder / "").native().size();
    for (;;) {
        // fts_read returns null both at the end and on failure; only errno tells them apart, and a
        // visitor may have left it set.
        errno = 0;
        const FTSENT *item = ::fts_read(walk.get());
        // Only after a first read: glibc's fts_close leaves the roots of a
        // walk never read allocated.
        Cancelled::throwIfRequested(stop);
        if (!item)
            return errno == 0 ? std::nullopt : std::optional(Unread{{}, errno});
        const bool isDirectory = item->fts_info == FTS_D || item->fts_info == FTS_DP || item->fts_info == FTS_DC;
        const bool unread = item->fts_info == FTS_DNR || item->fts_info == FTS_ERR || item->fts_info == FTS_NS;
        const bool root = item->fts_level == FTS_ROOTLEVEL;
        // For the folder "/a/S", relativeStart is 5, so "/a/S/x/y" becomes "x/y".
        const std::string_view relative =
            root ? std::string_view() : std::string_view(item->fts_path, item->fts_pathlen).substr(relativeStart);
        if (unread)
            return Unread{std::string(relative), item->fts_errno};
        // A link given as the folder ends here too, as FTS_PHYSICAL doesn't follow it.
        if (root && !isDirectory)
            return Unread{{}, ENOTDIR};
        if (root)
            continue;
        if (!isDirectory)
            visit(relative, *item);
        else if (visitFolder && item->fts_info == FTS_D)
            visitFolder(relative, *item);
    }
}
