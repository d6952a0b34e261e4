#pragma once

#include <filesystem>

// Renames from to to unless something is at to by then, in one step where
// the file system can (RENAME_NOREPLACE). Returns false with errno set, to
// EEXIST when to was taken. Where the volume refuses the flag (NFS, FUSE
// mounts: sshfs, bindfs, smbnetfs), a file takes its new name as a hard
// link, which never replaces; where hard links are refused too, the file
// stays where it is and errno is the link's (EPERM, EOPNOTSUPP…).
bool renameWithoutReplacing(const std::filesystem::path &from, const std::filesystem::path &to);
