#pragma once

#include <filesystem>
#include <string>

// A small volume of its own, mounted at a folder (made if missing) for one
// test and unmounted after it: a tmpfs of the given size, or a 4 MB ext4
// image on a loop device, optionally folding letter case in its top folder
// (as vfat, exFAT and CIFS shares do). Mounting needs root: tests skip when
// mounted() is false.
class ScratchVolume {
public:
    enum class Kind { tmpfs, ext4, caseFolding };

    explicit ScratchVolume(std::filesystem::path at, Kind kind = Kind::tmpfs, const std::string &size = "1m");
    ~ScratchVolume();
    ScratchVolume(const ScratchVolume &) = delete;
    ScratchVolume &operator=(const ScratchVolume &) = delete;

    bool mounted() const { return mounted_; }

private:
    std::filesystem::path at_;
    bool mounted_ = false;
};
