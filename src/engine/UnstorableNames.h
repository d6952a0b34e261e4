#pragma once

#include <filesystem>
#include <stop_token>

// zip 3.0 takes a name holding the DEL byte (0x7F) for UTF-8 and writes
// that byte as two (C1 BF), while it sizes the central directory by the
// name as it was: the zip fails its test every run, and its entry would not
// give the name back. A folder holding such a name is refused before it is
// zipped: throws Zipper::Failure naming the first one, Cancelled when
// stopped.
void refuseNamesZipCannotStore(const std::filesystem::path &folder, std::stop_token stop);
