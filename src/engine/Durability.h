#pragma once

#include "core/Phrase.h"

#include <filesystem>
#include <optional>
#include <string>

// A source may go only once what replaces it is on the drive, not just in
// the kernel's cache: after a power cut, a crash or a pulled drive, one of
// the two is whole.
namespace Durability {

// Writes out a file's contents, or a folder's entries (what was renamed into
// or out of it), with fsync. A volume that refuses that (ENOSYS, EINVAL: some
// FUSE file systems) is written out whole with syncfs instead. None once
// done, else why not, naming `subject`.
std::optional<Phrase> flush(const std::filesystem::path &path, const std::string &subject);

// Writes out everything on the volume that holds `path` (syncfs): one call
// for a whole tree, where a flush of each file would wait for each. None once
// done, else why not, naming `subject`.
std::optional<Phrase> flushVolume(const std::filesystem::path &path, const std::string &subject);

} // namespace Durability
