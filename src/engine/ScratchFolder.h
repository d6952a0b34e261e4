#pragma once

#include <filesystem>

#include <sys/types.h>

// A fresh hidden folder for work in progress, beside what the work is for.
// Only its owner may enter it, from its creation (0700, never a later
// chmod), and it is held open: in a folder shared with a group, another
// member may rename it and put a folder of theirs under its name, so what it
// holds is reached through inside(), never by its name. Emptied and removed
// on every way out, wherever it was moved.
class ScratchFolder {
public:
    // Throws SystemError when it can't be made, Zipper::Failure when another
    // user took it away before it was held.
    explicit ScratchFolder(std::filesystem::path path);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder &) = delete;
    ScratchFolder &operator=(const ScratchFolder &) = delete;

    // The folder itself, whatever it is called by now.
    const std::filesystem::path &inside() const { return inside_; }
    int descriptor() const { return fd_; }
    // The owner this volume shows for what the running user makes here.
    uid_t owner() const { return owner_; }

private:
    std::filesystem::path path_; // the name it was made under
    int fd_ = -1;
    std::filesystem::path inside_; // /proc/self/fd/{fd_}
    uid_t owner_ = 0;
};
