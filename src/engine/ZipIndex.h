#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Reads a zip's entries straight from its central directory (Zip64 included)
// without touching the compressed data. Throws SystemError when the file
// cannot be opened, positioned or read, and Zipper::Failure "Couldn't read
// the index of {file name}." when its structure is not a readable index.
// Reads only the end of the file, the Zip64 record and the central directory,
// the last in pieces; counts and sizes the file cannot hold fail before
// anything is allocated, and so does a directory whose headers, count and
// size disagree.
namespace ZipIndex {

struct Entry {
    std::string name; // the bytes as stored: unzip writes them so on Linux
    std::uint64_t size = 0; // uncompressed
    // Seconds since the epoch: the "UT" extra field's time, else the DOS
    // date and time read as local time; none when neither is valid.
    std::optional<std::int64_t> modified = std::nullopt;
    bool dosTime = false; // modified is a DOS time, which has two-second steps
    bool encrypted = false;
    bool otherName = false; // an Info-ZIP Unicode Path field names it otherwise
    std::uint32_t crc = 0; // CRC-32 of the uncompressed contents
    bool operator==(const Entry &) const = default;
};

std::vector<Entry> entries(const std::filesystem::path &zip);

} // namespace ZipIndex
