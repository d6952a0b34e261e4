#pragma once

#include <string_view>

// The names Tolvane looks for and the tools it runs.
namespace Names {

inline constexpr std::string_view folder = "CaptureOne";
inline constexpr std::string_view archive = "CaptureOne.zip";

inline constexpr std::string_view zipTool = "/usr/bin/zip";
inline constexpr std::string_view unzipTool = "/usr/bin/unzip";

} // namespace Names
