#pragma once

#include "core/Phrase.h"
#include "engine/ZipRun.h"

#include <string_view>

// What a failed archiver run says about itself, for the user. Both tools
// print most of their errors on standard output, which ZipRun keeps with
// standard error.
namespace ToolOutput {

// The newest kept line that mentions "error" in any letter case, else the
// newest kept line, else "{tool} exited with code {status}".
Phrase message(std::string_view tool, const ZipRun::Result &result);

// The newest kept line, else "{tool} exited with code {status}".
Phrase lastLine(std::string_view tool, const ZipRun::Result &result);

} // namespace ToolOutput
