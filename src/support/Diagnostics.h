#pragma once

#include <QString>

struct SystemInfo;

// The application's version and machine summary, and the diagnostics
// archive mailed to support.
namespace Diagnostics {

// "{short} ({build})": the project version, or "dev", and the build number.
QString appVersion();

// "{os}, {model}, {arch}, {cores} cores, {memory} GB" for this machine.
QString systemSummary();
QString systemSummary(const SystemInfo &info);

} // namespace Diagnostics
