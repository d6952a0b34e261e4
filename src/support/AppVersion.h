#pragma once

#include <QString>

// The version this build shows: in the About box, the log, the diagnostics
// and crash reports, and the command line's --version.
namespace AppVersion {

// "{short} ({build})".
QString full();
// The project version, or "dev".
QString shortVersion();
// The short version, with the build number only when the build has one.
QString brief();
// "0" when the build names none.
QString buildNumber();

} // namespace AppVersion
