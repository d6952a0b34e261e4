#pragma once

#include <ctime>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// A small volume of its own, mounted at a folder (made if missing) for one
// test and unmounted after it: a tmpfs, or a small image on a loop device:
// ext4 (its journal committed every second), ext4 folding letter case and
// Unicode normalisation in its top folder, exFAT through FUSE (as an
// external drive mounts; it folds letter case and makes inode numbers up per
// name), NTFS through ntfs-3g; or over a folder beside it ({at}.source)
// bindfs or unionfs-fuse, FUSE mounts that refuse RENAME_NOREPLACE as sshfs
// and smbnetfs do (unionfs-fuse, as sshfs, also makes inode numbers up per
// name, so that a hard link has its own). Its size, as mount(8) and
// truncate(1) take it ("256k", "8m"): 1 MiB for a tmpfs, 4 MiB for an image
// (NTFS 8 MiB) unless given. Mounting needs root: tests skip when mounted()
// is false.
class ScratchVolume {
public:
    enum class Kind { tmpfs, ext4, caseFolding, exfat, ntfs, bindfs, unionfs };

    explicit ScratchVolume(std::filesystem::path at, Kind kind = Kind::tmpfs, const std::string &size = {});
    ~ScratchVolume();
    ScratchVolume(const ScratchVolume &) = delete;
    ScratchVolume &operator=(const ScratchVolume &) = delete;

    bool mounted() const { return mounted_; }

    // Sets the modification and change times of entries on an ext4 volume,
    // paths relative to its top. No call sets a change time back, so the
    // volume is unmounted, written with debugfs and mounted again. False
    // when the times don't read back so.
    bool setTimes(const std::vector<std::pair<std::filesystem::path, std::time_t>> &times);

    // ext4: stops the volume where it is, its journal not flushed and
    // nothing more written, as a power cut does, then mounts its image again
    // as the restarted machine finds it. False when that couldn't be done.
    bool cutPower();

private:
    bool mountImage();

    std::filesystem::path at_;
    Kind kind_;
    std::string image_;
    std::string loopDevice_;
    bool mounted_ = false;
};
