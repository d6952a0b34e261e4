#pragma once

#include <QString>

#include <filesystem>
#include <optional>

// What a folder allows before anything is done in it: the
// system's reason, or nothing when all is well.
namespace FolderAccess {

// Why the folder (or a CaptureOne.zip given as one) can't be worked on.
std::optional<QString> whyUnreadable(const std::filesystem::path &folder);
// Why nothing can be made in the folder: a read-only volume, no permission.
std::optional<QString> whyUnwritable(const std::filesystem::path &folder);

} // namespace FolderAccess
