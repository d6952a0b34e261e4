#pragma once

#include "FuseView.h"

#include <QFile>

#include <filesystem>

// A read-only view of a folder, mounted through FUSE at a folder (made if
// missing) for one test, in which every folder claims two links whatever it
// holds, as on CIFS shares and some FUSE mounts. Tests skip when mounted()
// is false.
class FakedLinkCounts : public FuseView {
public:
    FakedLinkCounts(const std::filesystem::path &source, std::filesystem::path at)
        : FuseView("faked_link_counts.py", {QFile::decodeName(source.c_str())}, std::move(at))
    {
    }
};
