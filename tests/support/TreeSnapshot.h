#pragma once

#include <QString>

#include <filesystem>
#include <map>
#include <string>

// Every item beneath a folder, links not followed: relative path to what it
// is and holds. Two equal snapshots mean nothing was added, lost or changed.
using Snapshot = std::map<std::string, std::string>;

// Empty when nothing is at the path.
Snapshot snapshot(const std::filesystem::path &folder);

// One line of the paths and the start of what each holds, for a failure's message.
QString listing(const Snapshot &snapshot);

#define COMPARE_SNAPSHOTS(actual, expected)                                                                            \
    do {                                                                                                               \
        const Snapshot a_ = (actual), e_ = (expected);                                                                 \
        if (a_ != e_)                                                                                                  \
            QCOMPARE(listing(a_), listing(e_));                                                                        \
    } while (false)
