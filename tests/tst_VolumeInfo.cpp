/*
 * Checks what volumeInfo and BlockDevice report about where a folder lives. The volumeInfo tests
 * query real file systems: a temporary folder, the root, and volumes mounted for the test, which
 * are skipped where mounting is not possible. The BlockDevice test instead builds a sysfs-like
 * tree in a temporary folder, so USB, RAID or virtual disks can be tried without the hardware. Qt
 * Test runs a slot once per row of its _data namesake, and the row's columns come in through
 * QFETCH. An unknown answer is an empty optional, kept apart from false and from zero.
 */
#include "Fixture.h"
#include "FuseView.h"
#include "ScratchVolume.h"
#include "TestMain.h"
#include "platform/BlockDevice.h"
#include "platform/VolumeQuery.h"

#include <QProcess>

namespace fs = std::filesystem;
using namespace Fixture;

namespace {

fs::path pathOf(const QTemporaryDir &dir) { return fs::path(QFile::encodeName(dir.path()).toStdString()); }

// A corner of sysfs: device folders under devices/, buses under bus/, each
// device's "subsystem" link naming its bus, as the kernel lays them out.
class FakeSysfs {
public:
    explicit FakeSysfs(fs::path root) : root_(std::move(root)) {}

    // A device folder, with the buses of the folders on its way given as "folder=bus".
    fs::path device(const std::string &path, std::initializer_list<std::pair<std::string, std::string>> buses = {})
    {
        const fs::path folder = root_ / "devices" / path;
        fs::create_directories(folder);
        // The folder comes first, because a link can be made only inside an existing folder and
        // the ancestors given lie on its way. Linking the same ancestor twice under one root would
        // throw, as the link already exists; so sr0, which shares the controller 0000:00:17.0 with
        // sda, goes without buses.
        for (const auto &[ancestor, bus] : buses) {
            fs::create_directories(root_ / "bus" / bus);
            fs::create_directory_symlink(root_ / "bus" / bus, root_ / "devices" / ancestor / "subsystem");
        }
        return folder;
    }
    fs::path disk(const std::string &path, const std::string &removable,
                  std::initializer_list<std::pair<std::string, std::string>> buses = {},
                  const std::string &rotational = "0")
    {
        const fs::path folder = device(path, buses);
        writeFile(folder / "removable", removable + "\n");
        writeFile(folder / "queue" / "rotational", rotational + "\n");
        return folder;
    }
    static fs::path partition(const fs::path &disk, const std::string &name)
    {
        // A partition gets no removable or queue/rotational file of its own, so what is known
        // about it has to come from the disk folder above.
        writeFile(disk / name / "partition", "1\n");
        return disk / name;
    }
    // An assembled device (dm, md) built on the given ones.
    fs::path assembled(const std::string &name, std::initializer_list<fs::path> parts)
    {
        // No bus, removable flag or rotational flag is written here, which leaves the links under
        // slaves as the one lead to the hardware. A link carries the part's last name: sda/sda2
        // becomes slaves/sda2.
        const fs::path folder = device("virtual/block/" + name);
        fs::create_directories(folder / "slaves");
        for (const fs::path &part : parts)
            fs::create_directory_symlink(part, folder / "slaves" / part.filename());
        return folder;
    }

private:
    fs::path root_;
};

} // namespace

class VolumeInfoTest : public QObject {
    Q_OBJECT
private slots:
    void temporaryFolderIsOnALocalDisk()
    {
        QTemporaryDir dir;
        const std::optional<VolumeInfo> info = volumeInfo(pathOf(dir));
        QVERIFY(info);
        QVERIFY(info->name && !info->name->isEmpty());
        QVERIFY(info->format && !info->format->isEmpty());
        QCOMPARE(info->isLocal, true);
        QVERIFY(info->availableBytes && *info->availableBytes > 0);
    }

    void folderWhoseNameIsNotUtf8IsOnItsParentsVolume()
    {
        QTemporaryDir dir;
        // The byte FF cannot occur in valid UTF-8. The space after it also ends the hex escape,
        // which would otherwise take in following hex digits.
        const fs::path folder = pathOf(dir) / "bad \xFF name" / "CaptureOne";
        fs::create_directories(folder);
        const std::optional<VolumeInfo> info = volumeInfo(folder);
        const std::optional<VolumeInfo> parent = volumeInfo(pathOf(dir));
        // Removed before the checks, because a failing QVERIFY returns from the slot at once and
        // would leave the folder behind.
        fs::remove_all(folder.parent_path()); // a name QTemporaryDir cannot spell
        QVERIFY(info && parent);
        QCOMPARE(info->name, parent->name);
        QCOMPARE(info->format, parent->format);
        QCOMPARE(info->isLocal, parent->isLocal);
        QCOMPARE(info->isInternal, parent->isInternal);
    }

    void rootFileSystemIsNamedSlash()
    {
        const std::optional<VolumeInfo> info = volumeInfo("/");
        QVERIFY(info);
        QCOMPARE(info->name, "/");
    }

    void locationThatCannotBeQueriedIsNone_data()
    {
        QTest::addColumn<QByteArray>("relative");
        QTest::newRow("missing") << QByteArray("nothing here");
        QTest::newRow("below a file") << QByteArray("file.txt/below");
        QTest::newRow("dangling link") << QByteArray("dangling");
    }
    void locationThatCannotBeQueriedIsNone()
    {
        QFETCH(QByteArray, relative);
        QTemporaryDir dir;
        writeFile(pathOf(dir) / "file.txt", "x");
        // The link itself exists but its target is not created, so following it fails just as a
        // missing path does.
        fs::create_symlink(pathOf(dir) / "gone", pathOf(dir) / "dangling");
        QVERIFY(!volumeInfo(pathOf(dir) / relative.toStdString()));
    }

    void mountedVolume_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<qint64>("size");
        // The sizes are upper bounds for the free space, 1,048,576 and 4,194,304 bytes. They are
        // not handed to ScratchVolume, so they have to stay at least as large as the volumes it
        // mounts.
        QTest::newRow("tmpfs") << QString("tmpfs") << qint64(1 << 20);
        QTest::newRow("ext4 on a loop device") << QString("ext4") << qint64(4 << 20);
    }
    void mountedVolume()
    {
        QFETCH(QString, type);
        QFETCH(qint64, size);
        QTemporaryDir dir;
        const fs::path mountPoint = pathOf(dir) / "Card 1";
        // Declared after dir and so destroyed before it, while the mount point's folder is still
        // there.
        const ScratchVolume mounted(mountPoint,
                                    type == "ext4" ? ScratchVolume::Kind::ext4 : ScratchVolume::Kind::tmpfs);
        if (!mounted.mounted())
            QSKIP("cannot mount a volume here (needs root and loop devices)");
        // Made after mounting: folders created earlier would lie hidden under the mounted volume.
        fs::create_directories(mountPoint / "Shoot" / "CaptureOne");

        // The mount point and a folder two levels down have to give the same answers, so the name
        // must come from the mount and not from the folder asked about.
        for (const fs::path &location : {mountPoint, mountPoint / "Shoot" / "CaptureOne"}) {
            const std::optional<VolumeInfo> info = volumeInfo(location);
            QVERIFY(info);
            QCOMPARE(info->name, "Card 1"); // unlabelled: the mount point's name, spaces and all
            QCOMPARE(info->format, type);
            QCOMPARE(info->isLocal, true);
            // Neither sits on hardware: tmpfs has no device, a loop device is virtual.
            QCOMPARE(info->isInternal, std::nullopt);
            QVERIFY(info->availableBytes);
            QVERIFY2(*info->availableBytes > 0 && *info->availableBytes <= size,
                     qPrintable(QString::number(*info->availableBytes)));
        }
        QVERIFY(volumeInfo(mountPoint)->name != volumeInfo(pathOf(dir))->name);
    }

    // smbnetfs reports 0 blocks in all: its free space is not told, rather
    // than told as none.
    void volumeThatTellsNoSizeHasNoFreeSpaceTold()
    {
        QTemporaryDir dir;
        fs::create_directories(pathOf(dir) / "share");
        const UnknownFreeSpace mount(pathOf(dir) / "share", pathOf(dir) / "Share");
        if (!mount.mounted())
            QSKIP("cannot mount through FUSE here (needs root, /dev/fuse and python3-fusepy)");
        const std::optional<VolumeInfo> info = volumeInfo(pathOf(dir) / "Share");
        QVERIFY(info);
        QCOMPARE(info->availableBytes, std::nullopt);
    }

    void blockDeviceAttachment_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<std::optional<bool>>("internal");
        QTest::addColumn<std::optional<bool>>("rotational");
        // The columns hold the answers to isInternal and isRotational, so external is false and
        // not a third value; unknown is left empty.
        const std::optional<bool> internal = true, external = false, spins = true, solid = false, unknown;
        QTest::newRow("SATA disk") << "sda" << internal << spins;
        QTest::newRow("SATA partition") << "sda/sda2" << internal << spins;
        QTest::newRow("NVMe partition") << "nvme0n1/nvme0n1p1" << internal << solid;
        QTest::newRow("removable flag") << "sr0" << external << solid;
        QTest::newRow("USB disk, not flagged removable") << "sdb" << external << spins;
        QTest::newRow("USB partition") << "sdb/sdb1" << external << spins;
        QTest::newRow("FireWire disk") << "sdc" << external << solid;
        QTest::newRow("SD card partition") << "mmcblk1/mmcblk1p1" << external << solid;
        QTest::newRow("eMMC partition") << "mmcblk0/mmcblk0p1" << internal << solid;
        QTest::newRow("loop device") << "loop0" << unknown << unknown;
        QTest::newRow("LVM on an internal partition") << "dm-0" << internal << spins;
        QTest::newRow("encrypted LVM on an internal partition") << "dm-1" << internal << spins;
        // One external part makes the whole external, although sda is internal. Both disks are
        // flagged 1, so the array spins.
        QTest::newRow("RAID over internal and USB disks") << "md0" << external << spins;
        QTest::newRow("RAID over SSDs") << "md1" << internal << solid;
        QTest::newRow("device mapper over a loop device") << "dm-2" << unknown << unknown;
        // A hypervisor's disk says it spins whatever lies beneath.
        QTest::newRow("virtio disk flagged spinning") << "vda" << internal << unknown;
        QTest::newRow("LVM on a virtio disk") << "dm-3" << internal << unknown;
        QTest::newRow("VMware SCSI disk flagged spinning") << "sdd" << internal << unknown;
        QTest::newRow("not in sysfs") << "sdz" << unknown << unknown;
    }
    void blockDeviceAttachment()
    {
        QFETCH(QString, device);
        QFETCH(std::optional<bool>, internal);
        QFETCH(std::optional<bool>, rotational);
        QTemporaryDir dir;
        FakeSysfs sysfs(pathOf(dir));
        std::map<std::string, fs::path> devices;
        const fs::path sda = sysfs.disk(
            "pci0000:00/0000:00:17.0/ata1/host0/target0:0:0/0:0:0:0/block/sda", "0",
            {{"pci0000:00/0000:00:17.0", "pci"}, {"pci0000:00/0000:00:17.0/ata1/host0/target0:0:0/0:0:0:0", "scsi"}},
            "1");
        devices["sda"] = sda;
        devices["sda/sda2"] = FakeSysfs::partition(sda, "sda2");
        devices["nvme0n1/nvme0n1p1"] =
            FakeSysfs::partition(sysfs.disk("pci0000:00/0000:00:1d.0/0000:02:00.0/nvme/nvme0/nvme0n1", "0",
                                            {{"pci0000:00/0000:00:1d.0/0000:02:00.0", "pci"}}),
                                 "nvme0n1p1");
        devices["sr0"] = sysfs.disk("pci0000:00/0000:00:17.0/ata2/host1/target1:0:0/1:0:0:0/block/sr0", "1");
        // Its removable flag is 0, so it is the usb links further up the path that mark it as
        // external.
        const fs::path sdb =
            sysfs.disk("pci0000:00/0000:00:14.0/usb2/2-1/2-1:1.0/host6/target6:0:0/6:0:0:0/block/sdb", "0",
                       {{"pci0000:00/0000:00:14.0", "pci"},
                        {"pci0000:00/0000:00:14.0/usb2/2-1", "usb"},
                        {"pci0000:00/0000:00:14.0/usb2/2-1/2-1:1.0", "usb"}},
                       "1");
        devices["sdb"] = sdb;
        devices["sdb/sdb1"] = FakeSysfs::partition(sdb, "sdb1");
        devices["sdc"] =
            sysfs.disk("pci0000:00/0000:00:1c.0/0000:05:00.0/fw1/fw1.0/host7/target7:0:0/7:0:0:0/block/sdc", "0",
                       {{"pci0000:00/0000:00:1c.0/0000:05:00.0/fw1/fw1.0", "firewire"}});
        const fs::path sdCard = sysfs.disk("pci0000:00/0000:00:1e.6/mmc_host/mmc1/mmc1:aaaa/block/mmcblk1", "0",
                                           {{"pci0000:00/0000:00:1e.6/mmc_host/mmc1/mmc1:aaaa", "mmc"}});
        // Two steps up from block/mmcblk1 is the card's folder mmc1:aaaa. Both this card and the
        // eMMC sit on the mmc bus with a removable flag of 0, leaving the type file, SD or MMC, to
        // tell them apart.
        writeFile(sdCard.parent_path().parent_path() / "type", "SD\n");
        devices["mmcblk1/mmcblk1p1"] = FakeSysfs::partition(sdCard, "mmcblk1p1");
        const fs::path eMmc = sysfs.disk("platform/soc/mmc_host/mmc0/mmc0:0001/block/mmcblk0", "0",
                                         {{"platform/soc/mmc_host/mmc0/mmc0:0001", "mmc"}});
        writeFile(eMmc.parent_path().parent_path() / "type", "MMC\n");
        devices["mmcblk0/mmcblk0p1"] = FakeSysfs::partition(eMmc, "mmcblk0p1");
        devices["loop0"] = sysfs.disk("virtual/block/loop0", "0");
        // Parts must be entered before the devices built on them: operator[] on a missing key
        // would add an empty path instead of reporting the mistake. dm-1 reaches its disk in
        // steps, from dm-0 to sda2 and on to sda.
        devices["dm-0"] = sysfs.assembled("dm-0", {devices["sda/sda2"]});
        devices["dm-1"] = sysfs.assembled("dm-1", {devices["dm-0"]});
        devices["md0"] = sysfs.assembled("md0", {sda, sdb});
        devices["md1"] = sysfs.assembled("md1", {devices["nvme0n1/nvme0n1p1"], devices["mmcblk0/mmcblk0p1"]});
        devices["dm-2"] = sysfs.assembled("dm-2", {devices["loop0"]});
        devices["vda"] = sysfs.disk("pci0000:00/0000:00:02.0/virtio1/block/vda", "0",
                                    {{"pci0000:00/0000:00:02.0", "pci"}, {"pci0000:00/0000:00:02.0/virtio1", "virtio"}},
                                    "1");
        devices["dm-3"] = sysfs.assembled("dm-3", {devices["vda"]});
        devices["sdd"] =
            sysfs.disk("pci0000:00/0000:00:15.0/0000:03:00.0/host2/target2:0:0/2:0:0:0/block/sdd", "0",
                       {{"pci0000:00/0000:00:15.0/0000:03:00.0", "pci"}}, "1");
        // There is no virtio bus here, so the vendor name is the sign of a virtual disk. It is
        // padded with spaces to eight characters, as SCSI vendor fields are.
        writeFile(devices["sdd"] / "device" / "vendor", "VMware  \n");
        // Only the path is entered and no folder made, so this row asks about a device that is not
        // there.
        devices["sdz"] = pathOf(dir) / "devices" / "sdz";

        // at() throws on a name that is not in the map, so a row without a device built for it
        // cannot pass unnoticed.
        QCOMPARE(BlockDevice::isInternal(devices.at(device.toStdString())), internal);
        QCOMPARE(BlockDevice::isRotational(devices.at(device.toStdString())), rotational);
    }
};

TOLVANE_TEST_MAIN(VolumeInfoTest)
#include "tst_VolumeInfo.moc"
