/*
 * Makes the version texts from two build-time constants, with a fallback for an empty one: 1.2.0
 * and 57 give “1.2.0 (57)”, two empty ones “dev (0)”.
 */
#include "support/AppVersion.h"

#include "core/BuildConfig.h"

namespace AppVersion {

QString shortVersion()
{
    const QString version = QStringLiteral(TOLVANE_VERSION);
    return version.isEmpty() ? QStringLiteral("dev") : version;
}

QString buildNumber()
{
    const QString build = QStringLiteral(TOLVANE_BUILD);
    return build.isEmpty() ? QStringLiteral("0") : build;
}

QString full() { return shortVersion() + QStringLiteral(" (") + buildNumber() + u')'; }

QString brief() { return buildNumber() == u"0" ? shortVersion() : full(); }

} // namespace AppVersion
