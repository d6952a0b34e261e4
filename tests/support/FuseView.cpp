/*
 * Starts a Python FUSE server as a child process and waits for its mount to appear. The destructor
 * goes the other way: unmount first, then stop the server.
 */
#include "FuseView.h"

#include <QFile>
#include <QTest>

#include <sys/mount.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

bool isMountPoint(const fs::path &path)
{
    struct stat self, parent;
    // A mounted file system has another device number than the folder above it.
    return ::stat(path.c_str(), &self) == 0 && ::stat(path.parent_path().c_str(), &parent) == 0
           && self.st_dev != parent.st_dev;
}

} // namespace

FuseView::FuseView(const QString &script, const QStringList &arguments, fs::path at) : at_(std::move(at))
{
    fs::create_directories(at_);
    server_.setProcessChannelMode(QProcess::ForwardedChannels);
    server_.start("/usr/bin/python3", QStringList{TOLVANE_TEST_SUPPORT_DIR "/" + script} + arguments
                                          + QStringList{QFile::decodeName(at_.c_str())});
    if (!server_.waitForStarted())
        return;
    // The wait also ends early when the server exits, hence the second check.
    mounted_ = QTest::qWaitFor([&] { return isMountPoint(at_) || server_.state() == QProcess::NotRunning; }, 10000)
               && isMountPoint(at_);
}

FuseView::~FuseView()
{
    // MNT_DETACH takes the mount out of the tree even while files in it are open.
    if (mounted_)
        ::umount2(at_.c_str(), MNT_DETACH);
    if (server_.state() != QProcess::NotRunning) {
        server_.terminate();
        // Five seconds to end by itself, then it is killed.
        if (!server_.waitForFinished(5000))
            server_.kill();
        server_.waitForFinished();
    }
}
