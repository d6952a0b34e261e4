#pragma once

#include "engine/FileIdentity.h"
#include "engine/OutgoingFolder.h"
#include "engine/Zipper.h"

#include <filesystem>

// The after-action of a zip whose folder has been restored and checked: into
// the Trash through `trash`, or deleted when it is empty. Only the zip that
// was vetted goes: one swapped or rewritten since stays, with a
// Zipper::Failure that says so. Nothing at the path is not an error; a link
// is never followed. Throws SystemError when the file system or the Trash
// refuses.
void removeZip(const std::filesystem::path &zip, const FileIdentity &vetted, const SetAside &trash);

// Takes a zipped folder from its path for the after-action: into the Trash
// through `trash`, or, when it is empty, aside to be deleted. Throws
// SystemError, the folder then in place.
OutgoingFolder takeFolder(const std::filesystem::path &folder, const SetAside &trash);
