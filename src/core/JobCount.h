#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// How many items a run has in work at once: a fixed number, or automatic.
struct JobCount {
    // Beyond this, more zip processes only fight over the disk.
    static constexpr int most = 64;

    int fixed = 1; // when not automatic, 1 to most
    bool automatic = false;

    static JobCount automaticCount() { return {1, true}; }
    // "auto" or a whole number from 1 to most.
    static std::optional<JobCount> fromRaw(QStringView raw);
    QString rawValue() const;

    // Automatic is one item more than the cores, at most five: each item
    // waits part of its time for the drive (its syncs) and for its tools to
    // start, and the one more keeps every core busy meanwhile. One on a
    // spinning disk, where two streams of seeks are slower than one.
    int resolve(int cores, std::optional<bool> rotational) const;

    bool operator==(const JobCount &) const = default;
};
