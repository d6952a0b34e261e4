#pragma once

#include "AfterZip.h"
#include "FileIdentity.h"
#include "OutgoingFolder.h"
#include "PlatformServices.h"

#include <filesystem>

// The after-action of a zip whose folder has been restored and checked. Only
// the zip that was vetted goes: one swapped or rewritten since stays, with a
// Zipper::Failure that says so. Nothing at the path is not an error; a
// link is never followed. Throws SystemError when the file system or the
// Trash refuses.
void removeZip(const std::filesystem::path &zip, const FileIdentity &vetted, AfterZip after,
               PlatformServices &platform);

// Takes a zipped folder from its path for the after-action: into the Trash,
// or aside to be deleted. Throws SystemError, the folder then in place.
OutgoingFolder takeFolder(const std::filesystem::path &folder, AfterZip after, PlatformServices &platform);
