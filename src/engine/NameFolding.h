#pragma once

#include <filesystem>
#include <string>

// How a folder's file system tells names apart. On Linux names are bytes,
// but some file systems fold letter case (vfat, exFAT, CIFS shares, a
// casefold ext4 folder), and some Unicode normalisation too: two names they
// fold together land on one file.
struct NameFolding {
    bool letterCase = false;
    bool normalisation = false;

    // Finds out by making two probe files in the folder, which must be a
    // fresh one of ours, and looking them up in another form. The probes are
    // removed again.
    static NameFolding probe(const std::filesystem::path &folder);

    bool folds() const { return letterCase || normalisation; }
    // The name as this file system sees it: two names with the same key are
    // one file there. Names that are not UTF-8 are kept as bytes.
    std::string key(const std::string &name) const;
};
