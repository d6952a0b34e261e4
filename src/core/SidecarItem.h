#pragma once

#include <cstdint>
#include <filesystem>

// One CaptureOne folder or CaptureOne.zip found under the chosen folder.
// Identified by its url; it has no equality of its own on purpose.
struct SidecarItem {
    enum class Kind { folder, archive };

    Kind kind = Kind::folder;
    std::filesystem::path url;
    std::int64_t fileCount = 0;
    std::int64_t itemCount = 1;
    std::int64_t byteSize = 0;
    bool hasCounterpart = false;
};
