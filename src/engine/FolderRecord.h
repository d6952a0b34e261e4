#pragma once

#include "engine/FolderWalk.h"

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Each file of a folder as it was before zipping: inode, size, and the
// modification and change times to the nanosecond. A rewrite of the same
// size within the same second, which the zip's whole-second times miss,
// still changes the change time; nobody can set that back. (A volume that
// keeps no finer times, exFAT, leaves that to the zip's CRCs.) Held as two
// 64-bit hashes a file, path and stamp, so a folder of millions of files
// costs a few megabytes.
class FolderRecord {
public:
    // Every item but folders, by its path relative to the folder; links as
    // links. Looks too for what a zip can't hold (ExtendedAttributes) on the
    // folder and on everything in it; unless attributesMayGo, any found
    // keeps the folder: throws Zipper::Failure naming one. Throws
    // Zipper::Failure when the folder cannot be read whole, SystemError
    // when an item's attributes can't, Cancelled when stopped. alsoSee is
    // shown every item but folders as well, for whatever else needs them
    // before zipping (the sample of kinds), so that needs no walk of its own.
    static FolderRecord take(const std::filesystem::path &folder, std::stop_token stop, bool attributesMayGo = false,
                             const WalkVisit &alsoSee = {});

    // The items, the folder itself among them, whose attributes the zip
    // can't hold: how many, and one of them (its path in the folder, or the
    // folder's name) with one such attribute.
    struct Unkept {
        std::uint64_t items = 0;
        std::string example;
        std::string attribute;
    };
    const Unkept &unkept() const { return unkept_; }

    // What was recorded for the path, to compare with stampOf its status
    // now; none when the path was not recorded.
    std::optional<std::uint64_t> find(std::string_view relative) const;
    static std::uint64_t stampOf(const struct stat &status);
    std::size_t size() const { return files_.size(); }

private:
    std::vector<std::pair<std::uint64_t, std::uint64_t>> files_; // path hash, stamp hash; sorted
    Unkept unkept_;
};
