#pragma once

#include "core/Phrase.h"
#include "engine/FolderRecord.h"

#include <filesystem>
#include <optional>
#include <string>

// Deleting a folder that was proven against its zip, so that nothing the
// zip lacks goes with it.
namespace ProvenRemoval {

// Why one file beneath the folder stays, by its path relative to it.
struct Kept {
    std::string relative;
    Phrase reason;
    // Whether the file is as the zip holds it: only the system refused.
    bool inZip = true;
};

// Why the folder can't go as a whole: the first file beneath it that another
// process has open for writing, or on FUSE open at all; none when there is
// none. A folder that can't be read whole is left to the removal to report.
std::optional<Phrase> heldOpen(const std::filesystem::path &folder);

// Deletes the folder from the bottom up: only files the record holds as it
// recorded them (every file, without one), none held open as heldOpen
// tells, each folder once it is empty; folders without write or
// search permission, as unzip restores them, are opened up first. A file
// that must or can't stay stays, and so do the folders above it; the rest
// goes. Returns the first that stayed, none when the folder is gone.
std::optional<Kept> remove(const std::filesystem::path &folder, const FolderRecord *record);

} // namespace ProvenRemoval
