#pragma once

#include <filesystem>

#include <sys/types.h>

namespace Ownership {

// The owner the volume shows for what the running user makes in the open
// folder `folder` (at `path`): the user, or whoever a volume without owners
// of its own (exFAT, a share mounted for one user, sshfs) names for
// everything. Found by making a file there. Throws SystemError.
uid_t ofWhatWeMake(int folder, const std::filesystem::path &path);

// Whether the file is a regular file of the running user's, as the volume
// shows what the user makes beside it: a zip another user of a shared
// folder put there is not. Throws SystemError.
bool isOurs(const std::filesystem::path &file);

} // namespace Ownership
