#pragma once

#include <filesystem>
#include <optional>

#include <sys/stat.h>

// What tells a file from its replacement under the same name: a zip swapped
// or rewritten between its check and its removal is not the zip that was
// checked.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};

    // None when nothing is at the path; the item itself, links not followed.
    // Throws SystemError when the path cannot be looked at.
    static std::optional<FileIdentity> of(const std::filesystem::path &path);
    static FileIdentity of(const struct stat &status);

    bool operator==(const FileIdentity &other) const;
    // For the same file under another name, where a volume makes inode
    // numbers up per name.
    bool sameButForInode(const FileIdentity &other) const;
};
