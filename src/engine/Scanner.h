#pragma once

#include "SidecarItem.h"

#include <filesystem>
#include <stop_token>
#include <vector>

// Finds and measures every CaptureOne folder and CaptureOne.zip under a root,
// in Finder-like path order. Never throws; a cancelled scan returns nothing.
namespace Scanner {

std::vector<SidecarItem> scan(const std::filesystem::path &root, std::stop_token stop = {});

} // namespace Scanner
