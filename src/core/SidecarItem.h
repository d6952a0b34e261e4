#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// One CaptureOne folder or CaptureOne.zip found under the chosen folder.
// Identified by its path; it has no equality of its own on purpose.
struct SidecarItem {
    enum class Kind { folder, archive };

    Kind kind = Kind::folder;
    std::filesystem::path path;
    std::int64_t fileCount = 0;
    std::int64_t itemCount = 1;
    std::int64_t byteSize = 0;
    bool hasCounterpart = false;
    // When a folder's session last changed, by the later of modification
    // and change time of anything in it: the whole folder that holds the
    // CaptureOne folder, or, where a folder above holds a session database
    // (*.cosessiondb), that session's whole tree. Left at the epoch for a zip.
    std::chrono::system_clock::time_point newestChange;
    // Hidden folders beside it that a removal cut short left (".CaptureOne-
    // remove-…"), which a run settles; with nothing at path, the item stands
    // for them alone, counted from them.
    std::vector<std::string> outgoing;
    bool onlyOutgoing = false;
};
