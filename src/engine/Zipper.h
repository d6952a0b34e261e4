#pragma once

#include "Failure.h"
#include "ZipRun.h"

#include <filesystem>
#include <stop_token>

// Turns a CaptureOne folder into a CaptureOne.zip beside it, and proves that
// a zip holds the folder before the folder may go.
namespace Zipper {

// Zips through a hidden temporary file and renames it into place; returns
// {parent}/{folder name}.zip. Refuses a folder that is a file or a link, and
// never takes the place of a zip that appeared while it ran. Throws Failure,
// Cancelled or SystemError.
std::filesystem::path zip(const std::filesystem::path &folder, const Progress &progress, std::stop_token stop);
// Tests the zip with the unzip tool, then verifies it against the folder.
void check(const std::filesystem::path &zip, const std::filesystem::path &folder, std::stop_token stop);
// Every non-directory beneath the folder must be named in the zip's index,
// and every regular file still have the size and the modification time (in
// whole seconds) that the index recorded. Cheap enough to repeat just before
// the folder goes.
void verify(const std::filesystem::path &zip, const std::filesystem::path &folder, std::stop_token stop);

} // namespace Zipper
