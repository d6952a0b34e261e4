#pragma once

#include "engine/FolderWalk.h"

#include <filesystem>
#include <functional>
#include <map>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

// Which kinds of file in a folder deflate can't shrink, judged by a few
// files of each, so that the zip tool stores them as they are instead of
// spending the time to find out.
namespace Incompressible {

// A few files of each kind, picked up as a walk of the folder goes by: the
// walk that records the folder before zipping shows it every file, so
// sampling costs no walk of its own.
class Sample {
public:
    // Takes an item of a walk of the folder (WalkVisit).
    void see(std::string_view relative, const FTSENT &item);

    // The name endings (".cop") whose sample shrinks by less than 2 % at
    // zlib's fastest level, in byte order. Only endings that the zip tool's
    // -n list can name as they are, letters, digits, "_" and "-", are
    // judged. Throws Cancelled when stopped.
    std::vector<std::string> extensions(const std::filesystem::path &folder, std::stop_token stop) const;

private:
    std::map<std::string, std::vector<std::string>, std::less<>> files_; // by ending, relative paths
};

} // namespace Incompressible
