#include "engine/ProvenRemoval.h"

#include "engine/FolderWalk.h"
#include "engine/OpenFiles.h"

#include <fcntl.h>
#include <fts.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace fs = std::filesystem;

namespace ProvenRemoval {
namespace {

std::optional<Phrase> whyHeld(OpenFiles::Use use, std::string_view relative)
{
    switch (use) {
    case OpenFiles::Use::none:
        return std::nullopt;
    case OpenFiles::Use::reading:
        return Phrase(QT_TRANSLATE_NOOP("Failure", "%1 is open in another program."), {std::string(relative)});
    case OpenFiles::Use::writing:
        break;
    }
    return Phrase(QT_TRANSLATE_NOOP("Failure", "%1 is open for writing in another program."), {std::string(relative)});
}

} // namespace

std::optional<Phrase> heldOpen(const fs::path &folder)
{
    OpenFiles open;
    std::optional<Phrase> held;
    walkFiles(folder, {}, [&](std::string_view relative, const FTSENT &item) {
        if (!held)
            held = whyHeld(open.of(AT_FDCWD, item.fts_path, *item.fts_statp), relative);
    });
    return held;
}

std::optional<Kept> remove(const fs::path &folder, const FolderRecord *record)
{
    char *roots[] = {const_cast<char *>(folder.c_str()), nullptr};
    const std::unique_ptr<FTS, int (*)(FTS *)> walk(::fts_open(roots, FTS_PHYSICAL | FTS_NOCHDIR, nullptr),
                                                    ::fts_close);
    const std::size_t relativeStart = (folder / "").native().size();
    OpenFiles open;
    std::optional<Kept> kept;
    // The first that stays is named, unless a later one is not in the zip.
    const auto keep = [&kept](std::string relative, Phrase reason, bool inZip) {
        if (!kept || (kept->inZip && !inZip))
            kept = Kept{std::move(relative), std::move(reason), inZip};
    };
    const auto refused = [&](std::string relative, int error) {
        const std::string named = relative.empty() ? folder.filename().native() : relative;
        keep(std::move(relative),
             Phrase(QT_TRANSLATE_NOOP("Failure", "Couldn't remove %1: %2."), {named, std::strerror(error)}), true);
    };
    if (!walk) {
        refused({}, errno);
        return kept;
    }
    for (;;) {
        errno = 0; // fts_read tells its end from an error only by errno
        FTSENT *item = ::fts_read(walk.get());
        if (!item) {
            if (errno != 0)
                refused({}, errno);
            break;
        }
        const std::string relative =
            item->fts_level == FTS_ROOTLEVEL ? std::string() : std::string(item->fts_path + relativeStart);
        switch (item->fts_info) {
        case FTS_D: {
            // What unzip restored read-only must open up to be emptied.
            const mode_t needed = S_IRUSR | S_IWUSR | S_IXUSR;
            if ((item->fts_statp->st_mode & needed) != needed)
                ::chmod(item->fts_path, (item->fts_statp->st_mode & 07777) | needed);
            break;
        }
        case FTS_DP:
            // A folder emptied of all but what stays is not a fault of its own.
            if (::rmdir(item->fts_path) != 0 && !(kept && errno == ENOTEMPTY))
                refused(relative, errno);
            break;
        case FTS_DNR:
        case FTS_ERR:
        case FTS_NS:
            refused(relative, item->fts_errno);
            break;
        default: {
            const struct stat &status = *item->fts_statp;
            // A link taken in the folder's place holds nothing to lose.
            const bool linkTaken = item->fts_level == FTS_ROOTLEVEL && S_ISLNK(status.st_mode);
            if (record && !linkTaken && record->find(relative) != FolderRecord::stampOf(status))
                keep(relative, Phrase(QT_TRANSLATE_NOOP("Failure", "%1 changed after the folder was checked."),
                                      {relative}),
                     false);
            else if (std::optional<Phrase> held = whyHeld(open.of(AT_FDCWD, item->fts_path, status), relative))
                keep(relative, std::move(*held), false);
            else if (::unlink(item->fts_path) != 0 && errno != ENOENT)
                refused(relative, errno);
        }
        }
    }
    return kept;
}

} // namespace ProvenRemoval
