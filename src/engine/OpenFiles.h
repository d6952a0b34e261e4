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

    // A look at one file that stays true while it lasts: the file is opened
    // and, where a write lease can be had, leased, so that no other program
    // opens it until the look goes. Its status is the file's as it is now,
    // else (it can't be opened) as the listing found it.
    class Look {
    public:
        // The file at `name` in the open folder `folder`, as the listing found it.
        Look(int folder, const char *name, const struct stat &listed);
        ~Look();
        Look(const Look &) = delete;
        Look &operator=(const Look &) = delete;

        const struct stat &status() const { return status_; }

    private:
        friend class OpenFiles;
        int fd_ = -1;
        bool leased_ = false;
        bool contested_ = false; // the lease was refused: somebody has the file open
        bool onFuse_ = false;
        struct stat status_;
    };

    // How others use the file looked at. Reading counts only on FUSE, which
    // keeps a file deleted while open as a hidden file of its own in the
    // folder, so the folder can't go, and where the program that has it open
    // can't be looked into, so its use is unknown.
    Use of(const Look &look);

    // The files other processes have open, by device and inode.
    struct Listed {
        std::set<std::pair<dev_t, ino_t>> writing, open;
    };

private:
    std::optional<Listed> listed_;
};
