#pragma once

#include "engine/ZipIndex.h"
#include "engine/ZipRun.h"

#include <filesystem>
#include <stop_token>
#include <string>
#include <vector>

// Proves a zip as an unzip run would before extracting, changing nothing:
// the unzip tool tests every entry's data against its CRC-32, the index
// reads, and the vet accepts what a restore writes of it. Throws
// Zipper::Failure naming the damage ("CRC error in …"), Cancelled or
// SystemError; returns the index.
namespace ZipProof {

// progress: entries tested so far. name: the one folder the zip must hold.
std::vector<ZipIndex::Entry> prove(const std::filesystem::path &zip, const std::string &name, const Progress &progress,
                                   std::stop_token stop);

} // namespace ZipProof
