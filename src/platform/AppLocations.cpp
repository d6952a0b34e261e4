/*
 * Tells whether the program runs from its build tree and where its state is kept.
 */
#include "platform/AppLocations.h"

#include "core/BuildConfig.h"

#include <QCoreApplication>
#include <QDir>

namespace AppLocations {

bool runsInstalled()
{
    // The closing slash on both paths keeps a sibling such as /src/build-2 from matching
    // /src/build.
    const QString buildTree = QDir::cleanPath(QStringLiteral(TOLVANE_BUILD_TREE)) + QLatin1Char('/');
    const QString binary = QDir::cleanPath(QCoreApplication::applicationDirPath()) + QLatin1Char('/');
    return !binary.startsWith(buildTree);
}

QString stateFolder()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (!QDir::isAbsolutePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/Tolvane");
}

} // namespace AppLocations
