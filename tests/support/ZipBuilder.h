#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Crafts the index of a zip byte by byte: central directory headers, the end
// record, optionally the Zip64 record and locator, and whatever lies around
// them. Every claim the index makes can be overridden, so that tests and fuzz
// seeds can say what the zip tool never would. Plain C++, so that the fuzzer
// can build it without Qt.
struct ZipBuilder {
    struct Header {
        std::string name;
        std::uint32_t size = 0; // 0xFFFFFFFF defers to a Zip64 block in extra
        std::string extra;
        std::string comment;
        std::uint16_t dosTime = 0; // 0 and 0: no valid DOS date
        std::uint16_t dosDate = 0;
    };

    std::string data; // stands for the local headers and file data
    std::vector<Header> headers;
    std::string afterDirectory; // bytes between the directory and the end records

    // Claims of the index; unset means what was built.
    std::optional<std::uint64_t> count;
    std::optional<std::uint64_t> directorySize;
    std::optional<std::uint64_t> directoryOffset;

    // Zip64: the end record carries the markers, the record and locator the values.
    bool zip64 = false;
    std::uint32_t zip64RecordSignature = 0x06064b50;
    std::optional<std::uint64_t> zip64RecordOffset;
    bool zip64Locator = true;

    std::string comment;
    std::string trailer; // garbage after the end record's comment

    ZipBuilder &add(std::string name, std::uint32_t size = 0, std::string extra = {});

    std::string bytes() const;
    void write(const std::filesystem::path &path) const;

    static std::string le(std::uint64_t value, int count);
    static std::string extraBlock(std::uint16_t id, const std::string &payload);
    // The Zip64 extended information block with the uncompressed size first.
    static std::string zip64Extra(std::uint64_t size);
};

// Writes bytes to path, replacing what is there.
void writeFile(const std::filesystem::path &path, const std::string &bytes);
