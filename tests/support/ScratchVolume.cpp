#include "ScratchVolume.h"

#include <QFile>
#include <QProcess>

#include <sys/mount.h>

namespace fs = std::filesystem;

ScratchVolume::ScratchVolume(fs::path at, Kind kind, const std::string &size) : at_(std::move(at))
{
    fs::create_directories(at_);
    if (kind == Kind::tmpfs) {
        mounted_ = ::mount("tmpfs", at_.c_str(), "tmpfs", 0, ("size=" + size).c_str()) == 0;
        return;
    }
    const QString image = QFile::decodeName(at_.c_str()) + ".img";
    QFile file(image);
    if (!file.open(QIODevice::WriteOnly) || !file.resize(4 << 20))
        return;
    file.close();
    if (QProcess::execute("mkfs.ext4", {"-q", image}) != 0)
        return;
    // mount(8) sets up the loop device and frees it again at the unmount.
    mounted_ = QProcess::execute("mount", {"-o", "loop", image, QFile::decodeName(at_.c_str())}) == 0;
}

ScratchVolume::~ScratchVolume()
{
    if (mounted_)
        ::umount2(at_.c_str(), MNT_DETACH);
}
