#pragma once

#include <filesystem>

// Renames from to to unless something is at to by then, in one step where
// the file system can (RENAME_NOREPLACE). Returns false with errno set, to
// EEXIST when to was taken.
bool renameWithoutReplacing(const std::filesystem::path &from, const std::filesystem::path &to);
