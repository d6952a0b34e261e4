#pragma once

#include <QString>

#include <chrono>

// The short duration text of log lines: "120 ms", "2.6 s", "42 s",
// "3 min 07 s", "25 hr 01 min"; and the same in the user's language, for a
// person to read.
namespace Duration {

QString logDescription(std::chrono::nanoseconds duration);
QString shownDescription(std::chrono::nanoseconds duration);

} // namespace Duration
