#pragma once

#include <sys/stat.h>

#include <optional>
#include <set>
#include <utility>

// Tells whether a process other than this one has a file open: a photo
// editor or a sync client holding a file of a zipped folder for writing can
// write to it again after the last check, and that write must not be
// deleted with the folder. A write lease, which the kernel grants only while
// nobody else has the file open, answers at once; where it can't (a file
// system without leases, FUSE among them; a file of another owner) or others
// have it open, the open files of every process this user may see are
// looked through, once.
class OpenFiles {
public:
    enum class Use { none, reading, writing };

    // How others use the file at `name` in the open folder `folder`, as
    // `status` found it. Reading counts only on FUSE, which keeps a file
    // deleted while open as a hidden file of its own in the folder, so the
    // folder can't go.
    Use of(int folder, const char *name, const struct stat &status);

    // The files other processes have open, by device and inode.
    struct Listed {
        std::set<std::pair<dev_t, ino_t>> writing, open;
    };

private:
    std::optional<Listed> listed_;
};
