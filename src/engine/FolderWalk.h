#pragma once

#include <fts.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

// Walks everything beneath a folder without following links, calling visit
// for each item that is not a folder with its path relative to the folder
// and the item's status. fts rather than std::filesystem's walk: it builds
// no path object per item, several times faster. Every item is stat'ed, as
// folder link counts are made up on CIFS and some FUSE mounts. Returns what
// kept the folder from being read whole, none when it was: a subfolder that
// can't be opened is never taken as empty. Throws Cancelled when stopped.
// visitFolder, when given, is called for each folder beneath with its
// relative path, before what it holds.
using WalkVisit = std::function<void(std::string_view relative, const FTSENT &item)>;

// What a walk could not read: its path relative to the folder ("" for the
// folder itself) and the system's error.
struct Unread {
    std::string relative;
    int error = 0;
};

std::optional<Unread> walkFiles(const std::filesystem::path &folder, std::stop_token stop, const WalkVisit &visit,
                                const WalkVisit &visitFolder = {});
