#pragma once

#include "SidecarItem.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// What a run that was killed or lost its power can leave beside an item:
// our own hidden temporaries and the zip tool's visible scratch file.
namespace Leftovers {

// The names in parent that the zip tool's scratch files can have: "zi" and
// six letters or digits (mkstemp's), which it writes beside its target.
std::vector<std::string> zipScratchNames(const std::filesystem::path &parent);

// Whether the file is certainly a scratch file of the zip tool zipping
// folderName: a regular file of this user's, empty or beginning with the
// folder's own entry.
bool isZipScratchOf(const std::filesystem::path &file, std::string_view folderName);

// Removes, while the item's source is still in place, the temporaries of
// ours beside it (exactly our names, with a valid UUID) and, beside a
// folder, the zip tool's scratch files of it. Returns the names removed.
// Never throws: what can't be removed stays for the next run.
std::vector<std::string> removeStale(const SidecarItem &item);

} // namespace Leftovers
