#pragma once

#include <QProcess>

#include <filesystem>

// A read-only view of a folder, mounted through FUSE at a folder (made if
// missing) for one test, in which every folder claims two links whatever it
// holds, as on CIFS shares and some FUSE mounts. Needs root, /dev/fuse and
// python3-fusepy: tests skip when mounted() is false.
class FakedLinkCounts {
public:
    FakedLinkCounts(const std::filesystem::path &source, std::filesystem::path at);
    ~FakedLinkCounts();
    FakedLinkCounts(const FakedLinkCounts &) = delete;
    FakedLinkCounts &operator=(const FakedLinkCounts &) = delete;

    bool mounted() const { return mounted_; }

private:
    std::filesystem::path at_;
    QProcess server_;
    bool mounted_ = false;
};
