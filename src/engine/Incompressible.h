#pragma once

#include <filesystem>
#include <stop_token>
#include <string>
#include <vector>

// Which kinds of file in a folder deflate can't shrink, judged by a few
// files of each, so that the zip tool stores them as they are instead of
// spending the time to find out.
namespace Incompressible {

// The name endings (".cop") whose sample shrinks by less than 2 % at zlib's
// fastest level, in byte order. Only endings that the zip tool's -n list can
// name as they are, letters, digits, "_" and "-", are judged. Throws
// Cancelled when stopped.
std::vector<std::string> extensions(const std::filesystem::path &folder, std::stop_token stop);

} // namespace Incompressible
