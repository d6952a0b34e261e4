/*
 * Mounts a small file system at a folder with mount calls and command line tools, and takes it
 * down in the destructor. The constructor branches on the kind, and mounted_ becomes true only
 * when the last step of a branch succeeds. setTimes() and cutPower() unmount the image and bring
 * it back through mountImage(), so no file on the volume may be open while they run.
 */
#include "ScratchVolume.h"

#include <QFile>
#include <QProcess>

#include <sys/mount.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

// The image lies beside the mount point, "/t/vol.img" for "/t/vol", where the mount doesn't hide
// it. image_ reads at_, not the moved-from parameter, and so relies on at_ being declared first.
ScratchVolume::ScratchVolume(fs::path at, Kind kind, const std::string &size)
    : at_(std::move(at)), kind_(kind), image_(at_.native() + ".img")
{
    fs::create_directories(at_);
    if (kind == Kind::tmpfs) {
        mounted_ = ::mount("tmpfs", at_.c_str(), "tmpfs", 0, ("size=" + (size.empty() ? "1m" : size)).c_str()) == 0;
        return;
    }
    if (kind == Kind::bindfs || kind == Kind::unionfs) {
        const QString source = QFile::decodeName(at_.c_str()) + ".source";
        fs::create_directories(QFile::encodeName(source).toStdString());
        const QString mountPoint = QFile::decodeName(at_.c_str());
        // execute() returns a negative number when a tool is missing or crashes, so the comparison
        // with 0 counts that as not mounted.
        mounted_ = kind == Kind::bindfs ? QProcess::execute("bindfs", {source, mountPoint}) == 0
                                        : QProcess::execute("unionfs", {source + "=RW", mountPoint}) == 0;
        return;
    }
    const QString image = QFile::decodeName(image_.c_str());
    const QString imageSize = QString::fromStdString(!size.empty() ? size : kind == Kind::ntfs ? "8m" : "4m");
    if (QProcess::execute("truncate", {"-s", imageSize, image}) != 0)
        return;
    const QString mountPoint = QFile::decodeName(at_.c_str());
    if (kind == Kind::exfat) {
        // The FUSE driver takes block devices only.
        QProcess losetup;
        losetup.start("losetup", {"-f", "--show", image});
        if (!losetup.waitForFinished() || losetup.exitCode() != 0)
            return;
        // Kept before the volume is formatted, so that the destructor detaches the device even
        // when mkfs or the mount fails.
        loopDevice_ = losetup.readAllStandardOutput().trimmed().toStdString();
        mounted_ = QProcess::execute("mkfs.exfat", {QString::fromStdString(loopDevice_)}) == 0
                   && QProcess::execute("mount.exfat-fuse", {QString::fromStdString(loopDevice_), mountPoint}) == 0;
        return;
    }
    if (kind == Kind::ntfs) {
        // -F is needed because the image is a plain file, not a block device.
        mounted_ = QProcess::execute("mkfs.ntfs", {"-F", "-q", "-f", image}) == 0
                   && QProcess::execute("ntfs-3g", {image, mountPoint}) == 0;
        return;
    }
    // The feature only lets folders fold case; chattr +F below turns it on for the top folder.
    const QStringList features = kind == Kind::caseFolding ? QStringList{"-O", "casefold"} : QStringList{};
    if (QProcess::execute("mkfs.ext4", QStringList{"-q"} + features + QStringList{image}) != 0)
        return;
    mounted_ = mountImage();
    // Case folding is set on an empty folder and holds for what is made in it.
    if (mounted_ && kind == Kind::caseFolding) {
        // mkfs.ext4 leaves lost+found in the top folder, and +F is refused on a folder that isn't
        // empty.
        fs::remove_all(at_ / "lost+found");
        mounted_ = QProcess::execute("chattr", {"+F", mountPoint}) == 0;
        // With mounted_ false the destructor won't unmount, so it is done here.
        if (!mounted_)
            ::umount2(at_.c_str(), MNT_DETACH);
    }
}

bool ScratchVolume::mountImage()
{
    // mount(8) sets up the loop device and frees it again at the unmount. A
    // journal committed every second makes a power cut's wait short.
    return QProcess::execute("mount",
                             {"-o", "loop,commit=1", QFile::decodeName(image_.c_str()), QFile::decodeName(at_.c_str())})
           == 0;
}

bool ScratchVolume::setTimes(const std::vector<std::pair<fs::path, std::time_t>> &times)
{
    if (!mounted_ || (kind_ != Kind::ext4 && kind_ != Kind::caseFolding))
        return false;
    mounted_ = false;
    if (::umount2(at_.c_str(), 0) != 0)
        return false;
    // Path "a/b" with time 5 gives two lines, setting mtime and ctime of "/a/b" to @5, in seconds
    // since the epoch.
    QByteArray commands;
    for (const auto &[path, time] : times)
        for (const char *field : {"mtime", "ctime"})
            commands += "set_inode_field \"/" + QByteArray::fromStdString(path.native()) + "\" " + field + " @"
                        + QByteArray::number(qint64(time)) + '\n';
    QProcess debugfs;
    debugfs.start("debugfs", {"-w", "-f", "-", QFile::decodeName(image_.c_str())});
    debugfs.write(commands);
    // "-f -" reads the commands from standard input, so debugfs ends only once that is closed.
    debugfs.closeWriteChannel();
    const bool ran = debugfs.waitForFinished() && debugfs.exitCode() == 0;
    // Mounted again before the result of debugfs is looked at, so its failure still leaves the
    // volume usable.
    mounted_ = mountImage();
    if (!ran || !mounted_)
        return false;
    // debugfs exits 0 whatever its commands did: the times are read back.
    for (const auto &[path, time] : times) {
        struct stat info;
        // lstat reads the times of a link itself, not those of its target.
        if (::lstat((at_ / path).c_str(), &info) != 0 || info.st_mtime != time || info.st_ctime != time)
            return false;
    }
    return true;
}

ScratchVolume::~ScratchVolume()
{
    // FUSE volumes are unmounted through their driver, so it can write out.
    if (mounted_ && ::umount2(at_.c_str(), 0) != 0)
        ::umount2(at_.c_str(), MNT_DETACH);
    if (!loopDevice_.empty())
        QProcess::execute("losetup", {"-d", QString::fromStdString(loopDevice_)});
}

// The file system refuses writes after the shutdown, so the unmount adds nothing. Mounting again
// replays the journal: what was committed comes back, what was still in memory is lost.
bool ScratchVolume::cutPower()
{
    // xfs_io's shutdown is ext4's too (EXT4_IOC_SHUTDOWN, without flushing the log).
    if (!mounted_ || QProcess::execute("xfs_io", {"-x", "-c", "shutdown", QFile::decodeName(at_.c_str())}) != 0
        || ::umount2(at_.c_str(), 0) != 0)
        return false;
    mounted_ = mountImage();
    return mounted_;
}
