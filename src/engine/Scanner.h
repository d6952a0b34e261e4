#pragma once

#include "core/SidecarItem.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <stop_token>
#include <vector>

// Finds and measures every CaptureOne folder and CaptureOne.zip under a root,
// in Finder-like path order, listing folders on a few threads of its own, and
// tells when each folder's session last changed; a session database is
// looked for up to the root. Never throws; a cancelled scan returns nothing.
namespace Scanner {

// What the walk could not look into: a folder it could not read (error is
// the errno), the root among them when it isn't there or is a file, or a
// link to a folder, which it never follows.
struct PassedOver {
    enum class Why { unreadable, link };
    std::filesystem::path path;
    Why why = Why::unreadable;
    int error = 0;

    bool operator==(const PassedOver &) const = default;
};

// What a scan has looked at so far, counted as it goes, for another thread
// to read while it runs.
struct Progress {
    std::atomic<std::int64_t> folders{0}; // listed, inside CaptureOne folders too
};

// passedOver, when given, receives what was passed over, in path order;
// progress, when given, is counted up as the walk goes.
std::vector<SidecarItem> scan(const std::filesystem::path &root, std::stop_token stop = {},
                              std::vector<PassedOver> *passedOver = nullptr, Progress *progress = nullptr);

} // namespace Scanner
