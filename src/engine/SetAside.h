#pragma once

#include <filesystem>
#include <functional>

// Moves what is at a path out of the way (into the Trash, in the
// application); throws if it can't. An empty one, where a removal takes it,
// means the item is deleted instead.
using SetAside = std::function<void(const std::filesystem::path &)>;
