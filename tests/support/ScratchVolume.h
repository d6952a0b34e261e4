#pragma once

#include <filesystem>
#include <string>

// A small volume of its own, mounted at a folder (made if missing) for one
// test and unmounted after it: a tmpfs, or a small image on a loop device:
// ext4 (its journal committed every second), ext4 folding letter case and
// Unicode normalisation in its top folder, exFAT through FUSE (as an
// external drive mounts; it folds letter case and makes inode numbers up per
// name), or NTFS through ntfs-3g. Its size, as mount(8) and truncate(1) take
// it ("256k", "8m"): 1 MiB for a tmpfs, 4 MiB for an image (NTFS 8 MiB)
// unless given. Mounting needs root: tests skip when mounted() is false.
class ScratchVolume {
public:
    enum class Kind { tmpfs, ext4, caseFolding, exfat, ntfs };

    explicit ScratchVolume(std::filesystem::path at, Kind kind = Kind::tmpfs, const std::string &size = {});
    ~ScratchVolume();
    ScratchVolume(const ScratchVolume &) = delete;
    ScratchVolume &operator=(const ScratchVolume &) = delete;

    bool mounted() const { return mounted_; }

    // ext4: stops the volume where it is, its journal not flushed and
    // nothing more written, as a power cut does, then mounts its image again
    // as the restarted machine finds it. False when that couldn't be done.
    bool cutPower();

private:
    bool mountExt4();

    std::filesystem::path at_;
    std::string image_;
    std::string loopDevice_;
    bool mounted_ = false;
};
