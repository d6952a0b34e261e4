#pragma once

#include "ZipRun.h"

#include <filesystem>
#include <functional>
#include <stop_token>

// Restores a CaptureOne folder from a CaptureOne.zip, in the zip's folder.
namespace Unzipper {

// Moves whatever occupies the destination out of the way (the Trash, in the
// application); throws if it can't.
using SetAside = std::function<void(const std::filesystem::path &)>;

// Vets the index (a repeated name is refused), extracts into a hidden
// temporary folder, checks that the zip did not change meanwhile and that
// every entry came out as a file of its own, sets aside what was at the
// destination and moves the folder into place, never over anything that
// appeared there since. Returns whether something was set aside. Throws
// Zipper::Failure, Cancelled or SystemError; the zip is never changed.
bool unzip(const std::filesystem::path &zip, const SetAside &setAside, const Progress &progress,
           std::stop_token stop);

} // namespace Unzipper
