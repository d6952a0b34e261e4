#pragma once

#include "core/Failure.h"
#include "engine/FileIdentity.h"
#include "engine/FolderRecord.h"
#include "engine/PendingZip.h"
#include "engine/SetAside.h"
#include "engine/ZipRun.h"

#include <filesystem>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

// Turns a CaptureOne folder into a CaptureOne.zip beside it, and proves that
// a zip holds the folder before the zip may take its name and the folder may
// go.
namespace Zipper {

// Zips the folder into a pending zip beside it; nothing visible changes.
// Files whose names end in one of `stored` (Incompressible::extensions) are
// stored as they are. Refuses a folder that is a file or a link, and one
// holding a name the zip tool can't store (UnstorableNames.h). Throws
// Failure, Cancelled or SystemError.
PendingZip zip(const std::filesystem::path &folder, const Progress &progress, std::stop_token stop,
               const std::vector<std::string> &stored = {});

// What proves that a file is the one a zip holds: its size and whole-second
// time (enough for a zip just made of it, whose making was recorded), or its
// contents against the zip's CRC-32 as well (a zip made before, by whatever
// run, and a folder that may have been rewritten since at its size and time).
enum class Proof { stamps, contents };

// Tests the zip with the unzip tool, vets it as an unzip would (so every zip
// Tolvane keeps can be restored by Tolvane), verifies it against the folder,
// then writes it out to the drive (Durability::flush).
void check(const std::filesystem::path &zip, const std::filesystem::path &folder, std::stop_token stop,
           Proof proof = Proof::stamps);

// Every non-directory beneath the folder must be named in the zip's index,
// and every regular file still have the size and the modification time (in
// whole seconds) that the index recorded.
void verify(const std::filesystem::path &zip, const std::filesystem::path &folder, std::stop_token stop);

// Why a folder may not go: what verify finds, and with a record also any
// file added, changed or gone since it was taken; where the volume's times
// can't tell a rewrite (exFAT), each file's contents against the zip's
// CRC-32 as well, and everywhere with Proof::contents. `folder` may lie
// under another name than `name`, the one its zip entries begin with. None
// when it may go. Throws Failure when the folder cannot be read whole.
std::optional<Phrase> differences(const std::filesystem::path &zip, const std::filesystem::path &folder,
                                  const std::string &name, const FolderRecord *record, std::stop_token stop,
                                  Proof proof = Proof::stamps);

// Where a folder's zip lies: {parent}/{name}.zip.
std::filesystem::path zipBeside(const std::filesystem::path &folder);

struct Installed {
    std::filesystem::path path;
    FileIdentity zip;
    // The zip that was there before: none, in the Trash, or kept beside
    // under this visible name when nothing could take it.
    bool replaced = false;
    std::optional<std::filesystem::path> olderKeptAs;
};

// Gives a checked pending zip its name, {parent}/{name}.zip, beside the
// folder. A zip already there is set aside first, or kept beside under a
// visible name when it names a file the new one lacks or nothing takes it;
// whatever takes the name meanwhile stays. The name is on the drive when
// this returns. Throws Failure.
Installed install(PendingZip &pending, const std::filesystem::path &folder, const SetAside &setAside);

} // namespace Zipper
