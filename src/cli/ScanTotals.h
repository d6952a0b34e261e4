#pragma once

#include <cstdint>

// What a scan's listing found, for its closing line.
struct ScanTotals {
    std::int64_t folders = 0;
    std::int64_t zips = 0;
    std::int64_t files = 0; // in the folders
    std::int64_t folderBytes = 0;
    std::int64_t zipBytes = 0;
    std::int64_t recent = 0;
    std::int64_t unreadable = 0;
    std::int64_t links = 0;
    std::int64_t leftovers = 0;
};
