#pragma once

#include "core/Phrase.h"
#include "engine/FolderWalk.h"

#include <filesystem>
#include <optional>
#include <stop_token>
#include <string_view>

// What in a folder the zip tool can't read, named as a file manager's copy
// error names it: the path in the folder and the system's reason.
namespace Unreadable {

// The system's error on opening a regular file to read it, 0 when it opens.
// A file whose owner we are and may read is not opened: nothing else decides.
int fileError(const FTSENT &item);

// "Couldn't read {relative}: {reason}".
Phrase phrase(std::string_view relative, int error);

// "Couldn't read {relative, or the folder's name} to check the zip against
// it: {reason}", for a walk that checks a folder against its zip.
Phrase checkPhrase(std::string_view folderName, const Unread &unread);

// The first file or folder beneath the folder that can't be read, every file
// opened to learn it; none when everything reads. Throws Cancelled.
std::optional<Phrase> first(const std::filesystem::path &folder, std::stop_token stop);

} // namespace Unreadable
