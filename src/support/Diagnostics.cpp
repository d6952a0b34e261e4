#include "Diagnostics.h"

#include "platform/SystemInfo.h"

#include <cmath>

namespace Diagnostics {

QString appVersion()
{
    QString version = QStringLiteral(TOLVANE_VERSION);
    QString build = QStringLiteral(TOLVANE_BUILD);
    if (version.isEmpty())
        version = QStringLiteral("dev");
    if (build.isEmpty())
        build = QStringLiteral("0");
    return version + QStringLiteral(" (") + build + u')';
}

QString systemSummary() { return systemSummary(SystemInfo::current()); }

QString systemSummary(const SystemInfo &info)
{
    // Decimal gigabytes, halves rounded away from zero.
    const long long gigabytes = std::llround(double(info.memory) / 1e9);
    return QStringLiteral("%1, %2, %3, %4 cores, %5 GB")
        .arg(info.os, info.model, info.architecture)
        .arg(info.cores)
        .arg(gigabytes);
}

} // namespace Diagnostics
