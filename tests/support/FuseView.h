#pragma once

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
