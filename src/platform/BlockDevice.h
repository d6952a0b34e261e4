#pragma once

#include <filesystem>
#include <optional>

#include <sys/types.h>

// Where a block device is attached, read from sysfs.
namespace BlockDevice {

// The device's folder under /sys/dev/block, if the kernel lists it.
std::optional<std::filesystem::path> sysfsFolder(dev_t device);

// Whether the block device whose sysfs folder this is sits inside the computer:
// false when it is removable or hangs off USB, FireWire or an SD card slot, true
// for other hardware, none for devices without hardware beneath (loop, zram).
// Partitions answer for their disk; LVM, dm-crypt and RAID devices for the
// devices they are built on.
std::optional<bool> isInternal(const std::filesystem::path &sysfsFolder);

// Whether the device spins, or is built on a device that does, by the
// kernel's queue/rotational flag; none where the flag is missing or comes
// from a hypervisor's disk or a device without hardware beneath.
std::optional<bool> isRotational(const std::filesystem::path &sysfsFolder);

} // namespace BlockDevice
