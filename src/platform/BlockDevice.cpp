#include "platform/BlockDevice.h"

#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <sys/sysmacros.h>

namespace fs = std::filesystem;

namespace {

// Assembled devices can stack (LVM on dm-crypt on RAID); a few levels are plenty.
constexpr int maxStacking = 8;

std::string firstLine(const fs::path &file)
{
    std::ifstream stream(file);
    std::string line;
    std::getline(stream, line);
    return line;
}

// The bus a device folder belongs to, by its "subsystem" link.
std::string subsystemOf(const fs::path &folder)
{
    std::error_code error;
    return fs::read_symlink(folder / "subsystem", error).filename().string();
}

// The disks a device is built on: itself, or for a partition its disk, or
// for an assembled device the disks beneath it; none when that can't be told.
std::optional<std::vector<fs::path>> disksBeneath(const fs::path &folder, int depth = 0)
{
    std::error_code error;
    fs::path disk = fs::canonical(folder, error);
    if (error)
        return std::nullopt;
    if (fs::exists(disk / "partition", error))
        disk = disk.parent_path();

    const fs::path slaves = disk / "slaves";
    if (!fs::is_directory(slaves, error) || fs::is_empty(slaves, error))
        return std::vector{disk};
    if (depth == maxStacking)
        return std::nullopt;
    std::vector<fs::path> disks;
    for (fs::directory_iterator slave(slaves, error); !error && slave != fs::directory_iterator();
         slave.increment(error)) {
        const std::optional<std::vector<fs::path>> beneath = disksBeneath(slave->path(), depth + 1);
        if (!beneath)
            return std::nullopt;
        disks.insert(disks.end(), beneath->begin(), beneath->end());
    }
    if (error)
        return std::nullopt;
    return disks;
}

std::optional<bool> diskIsInternal(const fs::path &disk)
{
    if (firstLine(disk / "removable") == "1")
        return false;
    for (fs::path up = disk.parent_path(); up.has_relative_path() && up.filename() != "devices";
         up = up.parent_path()) {
        if (up.filename() == "virtual")
            return std::nullopt;
        const std::string subsystem = subsystemOf(up);
        if (subsystem == "usb" || subsystem == "firewire")
            return false;
        // eMMC is soldered in; an SD card sits in a slot.
        if (subsystem == "mmc" && firstLine(up / "type") == "SD")
            return false;
    }
    return true;
}

// A disk a hypervisor makes up, or one without hardware beneath (loop,
// zram): its rotational flag says nothing of the storage under it. Most
// such disks say they spin, and two lanes are still twice as fast on them.
bool flagMeansNothing(const fs::path &disk)
{
    const std::string vendor = firstLine(disk / "device" / "vendor");
    for (const std::string_view made : {"QEMU", "VMware", "Msft", "VBOX"})
        if (vendor.starts_with(made) || firstLine(disk / "device" / "model").starts_with(made))
            return true;
    for (fs::path up = disk.parent_path(); up.has_relative_path() && up.filename() != "devices";
         up = up.parent_path()) {
        if (up.filename() == "virtual")
            return true;
        const std::string subsystem = subsystemOf(up);
        if (subsystem == "virtio" || subsystem == "xen" || subsystem == "vmbus")
            return true;
    }
    return false;
}

// By the kernel's flag; none where it is missing or means nothing.
std::optional<bool> diskIsSolid(const fs::path &disk)
{
    const std::string flag = firstLine(disk / "queue" / "rotational");
    if (flag != "0" && flag != "1")
        return std::nullopt;
    if (flagMeansNothing(disk))
        return std::nullopt;
    return flag == "0";
}

// Whether every disk beneath the device answers yes: no as soon as one says
// no, none when one can't tell.
std::optional<bool> allDisks(const fs::path &sysfsFolder, std::optional<bool> (*ask)(const fs::path &))
{
    const std::optional<std::vector<fs::path>> disks = disksBeneath(sysfsFolder);
    if (!disks)
        return std::nullopt;
    std::optional<bool> all = true;
    for (const fs::path &disk : *disks) {
        const std::optional<bool> one = ask(disk);
        if (one == false)
            return false;
        if (!one)
            all = std::nullopt;
    }
    return all;
}

} // namespace

namespace BlockDevice {

std::optional<fs::path> sysfsFolder(dev_t device)
{
    const fs::path folder = "/sys/dev/block/" + std::to_string(major(device)) + ':' + std::to_string(minor(device));
    std::error_code error;
    if (!fs::exists(folder, error))
        return std::nullopt;
    return folder;
}

std::optional<bool> isInternal(const fs::path &sysfsFolder) { return allDisks(sysfsFolder, diskIsInternal); }

std::optional<bool> isRotational(const fs::path &sysfsFolder)
{
    const std::optional<bool> allSolid = allDisks(sysfsFolder, diskIsSolid);
    return allSolid ? std::optional(!*allSolid) : std::nullopt;
}

} // namespace BlockDevice
