#pragma once

#include <QLocale>

#include <cstddef>
#include <filesystem>
#include <vector>

// The Finder-like order of paths: letter case ignored, runs of digits by
// their numeric value (Shoot 2 before Shoot 10), the locale for the rest.
// Holds the same in every locale, C included. Bytes that are not UTF-8
// compare as U+FFFD.
namespace NaturalOrder {

// The positions of paths, taken in that order; paths that compare equal
// keep the order they were given in.
std::vector<std::size_t> sorted(const std::vector<std::filesystem::path> &paths, const QLocale &locale = QLocale());

} // namespace NaturalOrder
