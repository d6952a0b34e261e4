#include "engine/ProvenRemoval.h"

#include "engine/FolderWalk.h"
#include "engine/OpenFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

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
            held = whyHeld(open.of(OpenFiles::Look(AT_FDCWD, item.fts_path, *item.fts_statp)), relative);
    });
    return held;
}

namespace {

// A folder being emptied, open for listing and for removing through it.
struct Emptying {
    std::unique_ptr<DIR, int (*)(DIR *)> dir;
    std::string relative; // "" for the folder removed
    int fd() const { return ::dirfd(dir.get()); }
};

// Opens the folder `name` in `parent` for listing without following a
// link, its owner's permissions opened up first where unzip restored it
// read-only: the handle, not the name, is what is changed. -1 with errno.
int openToEmpty(int parent, const char *name)
{
    const int path = ::openat(parent, name, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (path < 0)
        return -1;
    const std::string self = "/proc/self/fd/" + std::to_string(path);
    struct stat status;
    const mode_t needed = S_IRUSR | S_IWUSR | S_IXUSR;
    if (::fstat(path, &status) == 0 && (status.st_mode & needed) != needed)
        ::chmod(self.c_str(), (status.st_mode & 07777) | needed);
    const int fd = ::open(self.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int error = errno;
    ::close(path);
    errno = error;
    return fd;
}

} // namespace

std::optional<Kept> remove(const fs::path &folder, const FolderRecord *record)
{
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
    const auto changed = [&](const std::string &relative) {
        keep(relative, Phrase(QT_TRANSLATE_NOOP("Failure", "%1 changed after the folder was checked."), {relative}),
             false);
    };
    // A link taken in the folder's place holds nothing to lose.
    struct stat top;
    if (::lstat(folder.c_str(), &top) == 0 && S_ISLNK(top.st_mode)) {
        if (::unlink(folder.c_str()) != 0 && errno != ENOENT)
            refused({}, errno);
        return kept;
    }
    // Every step goes through the handle of the folder it is in, never a
    // path: a folder swapped for a link meanwhile leads nowhere else.
    std::vector<Emptying> stack;
    const auto enter = [&](int parent, const char *name, std::string relative) {
        const int fd = openToEmpty(parent, name);
        DIR *dir = fd < 0 ? nullptr : ::fdopendir(fd);
        if (!dir) {
            const int error = errno;
            if (fd >= 0)
                ::close(fd);
            return refused(relative, error);
        }
        stack.push_back({{dir, ::closedir}, std::move(relative)});
    };
    enter(AT_FDCWD, folder.c_str(), {});
    while (!stack.empty()) {
        Emptying &here = stack.back();
        errno = 0; // readdir tells its end from an error only by errno
        const dirent *entry = ::readdir(here.dir.get());
        if (!entry) {
            if (errno != 0)
                refused(here.relative, errno);
            const std::string relative = std::move(here.relative);
            stack.pop_back();
            const int parent = stack.empty() ? AT_FDCWD : stack.back().fd();
            const std::string name = stack.empty() ? folder.native() : fs::path(relative).filename().native();
            if (::unlinkat(parent, name.c_str(), AT_REMOVEDIR) != 0 && !(kept && errno == ENOTEMPTY)) {
                if (errno == ENOTEMPTY) // something came in after it was listed
                    changed(relative.empty() ? folder.filename().native() : relative);
                else
                    refused(relative, errno);
            }
            continue;
        }
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        std::string relative = here.relative.empty() ? std::string(name) : here.relative + "/" + std::string(name);
        struct stat listed;
        if (::fstatat(here.fd(), entry->d_name, &listed, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT)
                refused(relative, errno);
            continue;
        }
        if (S_ISDIR(listed.st_mode)) {
            enter(here.fd(), entry->d_name, std::move(relative));
            continue;
        }
        // Looked at again as it goes, under a lease where one can be had,
        // so that a save just before is seen and none slips in between.
        const OpenFiles::Look look(here.fd(), entry->d_name, listed);
        if (record && record->find(relative) != FolderRecord::stampOf(look.status()))
            changed(relative);
        else if (std::optional<Phrase> held = whyHeld(open.of(look), relative))
            keep(relative, std::move(*held), false);
        else if (::unlinkat(here.fd(), entry->d_name, 0) != 0 && errno != ENOENT)
            refused(relative, errno);
    }
    return kept;
}

} // namespace ProvenRemoval
