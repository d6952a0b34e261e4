#pragma once

#include <QString>

#include <filesystem>
#include <optional>
#include <vector>

// The zip sent to support: About.txt, both activity logs and recent crash
// reports, in a folder "Tolvane Diagnostics {date}" that is the zip's single
// top-level entry.
namespace DiagnosticsArchive {

// This application's crash reports from the last 30 days, newest first, at
// most 5. An unreadable folder or date means no report, not a failure.
std::vector<std::filesystem::path> recentCrashReports();

// Builds {tmp}/TolvaneDiagnostics-{UUID}/Tolvane Diagnostics {date}.zip,
// including `report` (the last run's report) in About.txt when given, and
// returns its path. The working folder stays behind. Throws SystemError, or
// Zipper::Failure with the archiver's message when it fails.
std::filesystem::path make(const std::optional<QString> &report);

} // namespace DiagnosticsArchive
