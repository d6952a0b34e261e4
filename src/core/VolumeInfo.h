#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// What the file system says about the volume that holds a location; each fact
// is absent where it cannot be told.
struct VolumeInfo {
    // The volume's label; unlabelled, the name of its mount point ("/" for the root).
    std::optional<QString> name;
    // The file-system type as people know it: "ext4", "btrfs", "nfs4", "tmpfs", "sshfs".
    std::optional<QString> format;
    // False for network file systems.
    std::optional<bool> isLocal;
    // For a local block device: not removable and not attached by USB, FireWire or an SD slot.
    std::optional<bool> isInternal;
    std::optional<std::int64_t> availableBytes;
    // For a local block device: a spinning disk, or built on one.
    std::optional<bool> isRotational;
};
