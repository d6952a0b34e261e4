#pragma once

#include <filesystem>
#include <optional>

#include <sys/stat.h>

// What tells a file from its replacement under the same name: a zip swapped
// or rewritten between its check and its removal is not the zip that was
// checked. The change time is in it because only the kernel sets it: a
// rewrite that puts the size and modification time back still moves it.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    // None when nothing is at the path; the item itself, links not followed.
    // Throws SystemError when the path cannot be looked at.
    static std::optional<FileIdentity> of(const std::filesystem::path &path);
    static FileIdentity of(const struct stat &status);

    bool operator==(const FileIdentity &other) const;
    // For the same file under another name: a volume that makes inode
    // numbers up per name gives it another, and the rename moves its change
    // time.
    bool sameButForInode(const FileIdentity &other) const;
};
