#pragma once

#include "core/VolumeInfo.h"

#include <filesystem>
#include <optional>

// None when the location cannot be queried (it does not exist, for instance).
std::optional<VolumeInfo> volumeInfo(const std::filesystem::path &location);
