#pragma once

#include "engine/FileIdentity.h"
#include "engine/SetAside.h"
#include "engine/ZipRun.h"

#include <exception>
#include <filesystem>
#include <stop_token>
#include <string>

// Restores a CaptureOne folder from a CaptureOne.zip, in the zip's folder.
namespace Unzipper {

// What was at the destination could not be set aside, so nothing was
// changed. Carries what the set-aside threw; the caller, who chose where
// things are set aside, words it.
struct SetAsideFailed : std::exception {
    SetAsideFailed(std::filesystem::path destination, std::string reason)
        : destination(std::move(destination)), reason(std::move(reason))
    {
    }
    const char *what() const noexcept override { return reason.c_str(); }

    std::filesystem::path destination;
    std::string reason;
};

struct Result {
    bool setAside = false; // something was at the destination and was moved away
    FileIdentity zip; // the zip as vetted, for its removal to compare with
    // The zip holds entries that are not restored ("__MACOSX/": a Mac's
    // Finder tags, comments and resource forks), which exist nowhere else.
    bool leftOut = false;
};

// Vets the index (a name repeated, or two names that the destination's file
// system folds into one, are refused), extracts into a hidden temporary
// folder, checks that the zip did not change meanwhile and that every entry
// came out as a file of its own and of its size, sets aside what was at the
// destination and moves the folder into place, never over anything that
// appeared there since. The folder is on the drive, under its name, when
// this returns. Throws Zipper::Failure, SetAsideFailed, Cancelled
// or SystemError; the zip is never changed.
Result unzip(const std::filesystem::path &zip, const SetAside &setAside, const Progress &progress,
             std::stop_token stop);

// For a zip restored in an earlier run: vets its index and checks that
// every entry is in the folder beside it, so that only a zip whose contents
// are there goes, and writes that folder out to the drive; returns its
// identity and whether it holds entries that are not restored. Throws
// Zipper::Failure or SystemError.
Result vetted(const std::filesystem::path &zip);

// Whether the folder the zip restores is beside it.
bool restoredBeside(const std::filesystem::path &zip);

} // namespace Unzipper
