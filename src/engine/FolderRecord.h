#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <stop_token>
#include <string>
#include <unordered_map>

// Each file of a folder as it was before zipping: inode, size, and the
// modification and change times to the nanosecond. A rewrite of the same
// size within the same second, which the zip's whole-second times miss,
// still changes the change time; nobody can set that back.
class FolderRecord {
public:
    struct Stamp {
        ino_t inode;
        off_t size;
        timespec modified;
        timespec changed;
        bool operator==(const Stamp &other) const;
    };

    // Every item but folders, by its path relative to the folder; links as
    // links. Throws Zipper::Failure when the folder cannot be read whole,
    // Cancelled when stopped.
    static FolderRecord take(const std::filesystem::path &folder, std::stop_token stop);

    static Stamp stampOf(const struct stat &status);
    // Null when the path was not recorded.
    const Stamp *find(const std::string &relative) const;
    const std::unordered_map<std::string, Stamp> &stamps() const { return stamps_; }

private:
    std::unordered_map<std::string, Stamp> stamps_;
};
