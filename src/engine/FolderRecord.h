#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stop_token>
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
    // links. Throws Zipper::Failure when the folder cannot be read whole,
    // Cancelled when stopped.
    static FolderRecord take(const std::filesystem::path &folder, std::stop_token stop);

    // What was recorded for the path, to compare with stampOf its status
    // now; none when the path was not recorded.
    std::optional<std::uint64_t> find(std::string_view relative) const;
    static std::uint64_t stampOf(const struct stat &status);
    std::size_t size() const { return files_.size(); }

private:
    std::vector<std::pair<std::uint64_t, std::uint64_t>> files_; // path hash, stamp hash; sorted
};
