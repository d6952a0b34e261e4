#pragma once

#include "AfterZip.h"
#include "PlatformServices.h"

#include <filesystem>

// Applies the after-action to a source whose result has been verified.
// Nothing at the path is not an error. Deleting never follows a symbolic
// link. Throws SystemError when the file system or the Trash refuses.
void removeSource(const std::filesystem::path &source, AfterZip after, PlatformServices &platform);
