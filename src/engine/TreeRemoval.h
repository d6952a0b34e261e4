#pragma once

#include <filesystem>

// Removes a folder with everything in it, links removed and never followed.
// Folders inside without write or search permission, which unzip restores
// from a zip, are opened up so their contents can go too. Returns whether
// nothing is left at the path.
bool removeTree(const std::filesystem::path &folder);
