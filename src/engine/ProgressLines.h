#pragma once

#include <string>
#include <vector>

// The starts of the lines by which each tool reports one entry done; ZipRun
// counts them as progress.
namespace ProgressLines {

inline const std::vector<std::string> zip{"adding:", "updating:"};
inline const std::vector<std::string> unzip{"creating:", "inflating:", "extracting:", "linking:"};

} // namespace ProgressLines
