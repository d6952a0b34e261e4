#pragma once

#include <QFile>
#include <QProcess>
#include <QStringList>

#include <filesystem>

// A FUSE file system of the tests' own, a Python script beside this one
// (python3-fusepy) run with its arguments and mounted at a folder (made if
// missing) for one test, unmounted after it. Needs root and /dev/fuse:
// tests skip when mounted() is false.
class FuseView {
public:
    FuseView(const QString &script, const QStringList &arguments, std::filesystem::path at);
    ~FuseView();
    FuseView(const FuseView &) = delete;
    FuseView &operator=(const FuseView &) = delete;

    bool mounted() const { return mounted_; }

private:
    std::filesystem::path at_;
    QProcess server_;
    bool mounted_ = false;
};

// A read-only view in which every folder claims two links whatever it
// holds, as on CIFS shares and some FUSE mounts.
class FakedLinkCounts : public FuseView {
public:
    FakedLinkCounts(const std::filesystem::path &source, std::filesystem::path at)
        : FuseView("faked_link_counts.py", {QFile::decodeName(source.c_str())}, std::move(at))
    {
    }
};

// A read-write view of a volume that tells no size (0 blocks in all), as
// smbnetfs reports its shares.
class UnknownFreeSpace : public FuseView {
public:
    UnknownFreeSpace(const std::filesystem::path &source, std::filesystem::path at)
        : FuseView("unknown_free_space.py", {QFile::decodeName(source.c_str())}, std::move(at))
    {
    }
};
