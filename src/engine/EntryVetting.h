#pragma once

#include "engine/NameFolding.h"
#include "engine/ZipIndex.h"

#include <string>
#include <string_view>
#include <vector>

// What a zip must hold for Tolvane to restore it whole: one {name} folder,
// no path out of it, one name for each entry, no encrypted entry (unzip
// would wait for a password), and no two entries that would land on one
// file where it is unzipped. Throws Zipper::Failure saying why it was left
// alone.
namespace EntryVetting {

// Where a Mac's Finder keeps tags, comments and resource forks: a restore
// leaves the entries under it in the zip.
inline constexpr std::string_view macFinderData = "__MACOSX/";

// The entries a restore writes: all but the Mac's Finder data.
std::vector<ZipIndex::Entry> restored(std::vector<ZipIndex::Entry> entries);

void vet(const std::vector<ZipIndex::Entry> &entries, const std::string &name, const NameFolding &folding = {});

} // namespace EntryVetting
