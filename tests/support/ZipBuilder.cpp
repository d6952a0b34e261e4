/*
 * Writes the index part of a zip from plain fields. Callers add headers and set overrides, then
 * bytes() lays out the data, the directory, the optional Zip64 records and the end record in that
 * order. An override changes the number written in a record, not the layout around it.
 */
#include "ZipBuilder.h"

#include <fstream>
#include <stdexcept>

ZipBuilder &ZipBuilder::add(std::string name, std::uint32_t size, std::string extra)
{
    headers.push_back(Header{std::move(name), size, std::move(extra), {}, 0, 0});
    return *this;
}

// Least significant byte first: le(0x031E, 2) gives 1E 03. Bits beyond count bytes are dropped, so
// a claim too large for its field is cut rather than refused.
std::string ZipBuilder::le(std::uint64_t value, int count)
{
    std::string out;
    for (int k = 0; k < count; ++k, value >>= 8)
        out.push_back(char(value & 0xFF));
    return out;
}

std::string ZipBuilder::extraBlock(std::uint16_t id, const std::string &payload)
{
    return le(id, 2) + le(payload.size(), 2) + payload;
}

std::string ZipBuilder::zip64Extra(std::uint64_t size) { return extraBlock(0x0001, le(size, 8)); }

std::string ZipBuilder::bytes() const
{
    std::string out = data;
    const std::uint64_t offset = out.size();
    for (const Header &h : headers) {
        out += le(0x02014b50, 4);
        out += le(0x031E, 2); // made by: Unix, 3.0
        out += le(20, 2); // needed to extract
        out += std::string(4, '\0'); // flags, method
        out += le(h.dosTime, 2) + le(h.dosDate, 2);
        out += le(0, 4); // crc-32
        out += le(h.size, 4); // compressed size, unread
        out += le(h.size, 4);
        out += le(h.name.size(), 2);
        out += le(h.extra.size(), 2);
        out += le(h.comment.size(), 2);
        out += std::string(12, '\0'); // disk, attributes, local header offset
        out += h.name + h.extra + h.comment;
    }
    const std::uint64_t size = out.size() - offset;
    out += afterDirectory;

    // These stand in for the measured values only where a test set them; with two headers and
    // count set to 9, the directory still holds two.
    const std::uint64_t claimedCount = count.value_or(headers.size());
    const std::uint64_t claimedSize = directorySize.value_or(size);
    const std::uint64_t claimedOffset = directoryOffset.value_or(offset);
    if (zip64) {
        const std::uint64_t record = out.size();
        out += le(zip64RecordSignature, 4);
        out += le(44, 8); // size of the rest of the record
        out += le(0x031E, 2) + le(45, 2);
        out += le(0, 4) + le(0, 4); // disks
        out += le(claimedCount, 8) + le(claimedCount, 8);
        out += le(claimedSize, 8) + le(claimedOffset, 8);
        // The locator gives the record's real position unless a test overrides it.
        if (zip64Locator)
            out += le(0x07064b50, 4) + le(0, 4) + le(zip64RecordOffset.value_or(record), 8) + le(1, 4);
    }
    out += le(0x06054b50, 4);
    out += le(0, 4); // disks
    // With zip64 set, these full fields tell a reader to take the values from the Zip64 record.
    const std::uint64_t endCount = zip64 ? 0xFFFF : claimedCount;
    out += le(endCount, 2) + le(endCount, 2);
    out += le(zip64 ? 0xFFFFFFFF : claimedSize, 4);
    out += le(zip64 ? 0xFFFFFFFF : claimedOffset, 4);
    out += le(comment.size(), 2);
    out += comment + trailer;
    return out;
}

void ZipBuilder::write(const std::filesystem::path &path) const { writeFile(path, bytes()); }

void writeFile(const std::filesystem::path &path, const std::string &bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), std::streamsize(bytes.size()));
    // The stream buffers, so a full disk may show only at the flush.
    if (!file.flush())
        throw std::runtime_error("cannot write " + path.string());
}
