#pragma once

#include <QMetaType>

#include <filesystem>

// Zips as the years leave them: a CaptureOne.zip made by the real zip tool
// (its folder gone, as a run leaves it), then damaged as an ageing disk, a
// bad copy or another tool would.
namespace ZipDamage {

enum class Kind {
    none,
    flippedByte, // one byte of Cache/Proxies/IMG_0412.cop's data: its CRC fails
    cutShort, // the second half is gone
    centralDirectory, // the last header of the index is overwritten
    pathOutOfFolder, // CaptureOne/a.txt renamed CaptureOne/../a.txt (zipnote)
};

// session/CaptureOne.zip, damaged as `kind` says; returns its path.
std::filesystem::path makeZip(const std::filesystem::path &session, Kind kind);

// A _data() table over every kind, for a check of two sessions' zips, the
// first damaged: "kind", "damage" (what a check says of it; empty when
// sound) and "sums" (the run's summary).
void checkRows();

} // namespace ZipDamage

Q_DECLARE_METATYPE(ZipDamage::Kind)
