#include "platform/VolumeQuery.h"

#include "platform/BlockDevice.h"

#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <array>
#include <string_view>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

bool isNetworkType(std::string_view type)
{
    static constexpr std::array<std::string_view, 13> network{"nfs",   "nfs4",  "cifs",  "smb3",      "smbfs",
                                                              "afs",   "9p",    "ceph",  "ceph-fuse", "glusterfs",
                                                              "davfs", "sshfs", "rclone"};
    for (std::string_view known : network)
        if (type == known)
            return true;
    return false;
}

// QStorageInfo takes a QString, which a name that is not UTF-8 does not survive;
// the nearest folder above whose name does is asked instead.
fs::path nearestDecodable(fs::path path)
{
    for (;; path = path.parent_path()) {
        const QByteArray bytes = QByteArray::fromStdString(path.native());
        if (QFile::encodeName(QFile::decodeName(bytes)) == bytes || !path.has_relative_path())
            return path;
    }
}

// The mount's block device's folder under sysfs.
std::optional<fs::path> deviceFolder(const QStorageInfo &storage, dev_t locationDevice)
{
    // The mount's device node names the disk even where the location's own
    // device number is a file system's private one (btrfs).
    struct stat node {};
    const QByteArray device = storage.device();
    if (device.startsWith("/dev/") && ::stat(device.constData(), &node) == 0 && S_ISBLK(node.st_mode))
        locationDevice = node.st_rdev;
    return BlockDevice::sysfsFolder(locationDevice);
}

} // namespace

std::optional<VolumeInfo> volumeInfo(const fs::path &location)
{
    std::error_code error;
    const fs::path canonical = fs::canonical(location, error);
    if (error)
        return std::nullopt;
    const fs::path asked = nearestDecodable(canonical);
    struct stat locationStatus {};
    struct stat askedStatus {};
    if (::stat(canonical.c_str(), &locationStatus) != 0 || ::stat(asked.c_str(), &askedStatus) != 0
        || locationStatus.st_dev != askedStatus.st_dev)
        return std::nullopt;

    const QStorageInfo storage(QFile::decodeName(QByteArray::fromStdString(asked.native())));
    if (!storage.isValid())
        return std::nullopt;

    VolumeInfo info;
    if (!storage.name().isEmpty())
        info.name = storage.name();
    else if (storage.isRoot())
        info.name = storage.rootPath();
    else if (const QString mountName = QFileInfo(storage.rootPath()).fileName(); !mountName.isEmpty())
        info.name = mountName;

    QByteArray type = storage.fileSystemType();
    if (type.startsWith("fuse.")) // FUSE names the file system after the prefix
        type = type.mid(5);
    if (!type.isEmpty()) {
        info.format = QString::fromUtf8(type);
        info.isLocal = !isNetworkType(std::string_view(type.constData(), type.size()));
    }
    if (info.isLocal != false) {
        if (const std::optional<fs::path> device = deviceFolder(storage, locationStatus.st_dev)) {
            info.isInternal = BlockDevice::isInternal(*device);
            info.isRotational = BlockDevice::isRotational(*device);
        }
    }

    // A volume that tells no size (smbnetfs) says nothing of its free space either.
    if (const qint64 available = storage.bytesAvailable(); available >= 0 && storage.bytesTotal() > 0)
        info.availableBytes = available;
    return info;
}
