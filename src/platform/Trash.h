#pragma once

#include <filesystem>

// The freedesktop.org Trash, as the desktop's file manager uses it: the home
// trash, or the volume's own .Trash-$uid, with a .trashinfo the file manager
// can restore from. Never a copy across volumes.
namespace Trash {

// Throws SystemError with the system's message when no trash can take the
// item; the item then stays where it was.
void moveToTrash(const std::filesystem::path &item);

// What GIO answers before a move: false on a volume with no trash of its own
// (a tmpfs, a system mount), or where the item's folder takes no change.
bool canTrash(const std::filesystem::path &item);

} // namespace Trash
