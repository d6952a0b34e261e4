#pragma once

#include "core/SidecarItem.h"

#include <filesystem>
#include <set>
#include <vector>

// The hidden folders on their way out beside items, each named once: a
// CaptureOne folder and its zip share them.
class OutgoingOnce {
public:
    // Those beside the item not named before.
    std::vector<std::filesystem::path> beside(const SidecarItem &item);

private:
    std::set<std::filesystem::path> named_;
};
