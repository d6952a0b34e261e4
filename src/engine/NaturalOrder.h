#pragma once

#include <QCollator>
#include <QLocale>

#include <filesystem>

// The Finder-like order of paths: letter case ignored, runs of digits by
// their numeric value (Shoot 2 before Shoot 10), the locale for the rest.
// Holds the same in every locale, C included. Bytes that are not UTF-8
// compare as U+FFFD.
class NaturalOrder {
public:
    explicit NaturalOrder(const QLocale &locale = QLocale());

    // Negative, zero or positive as a sorts before, with or after b.
    int compare(const std::filesystem::path &a, const std::filesystem::path &b) const;

    bool operator()(const std::filesystem::path &a, const std::filesystem::path &b) const
    {
        return compare(a, b) < 0;
    }

private:
    QCollator collator_;
};
