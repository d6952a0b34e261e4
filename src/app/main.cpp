/*
 * Starts the process in order: crash handler, command-line answers that need no window, then the
 * application, its identity and the shell. A launch that doesn't claim the instance ends with 0
 * before a window is shown; otherwise the event loop's result becomes the exit status.
 */
#include "app/ApplicationShell.h"
#include "app/WindowCommandLine.h"
#include "core/BuildConfig.h"
#include "core/Translations.h"
#include "platform/CrashHandler.h"
#include "support/ActivityLog.h"
#include "support/AppVersion.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char **argv)
{
    CrashHandler::install(AppVersion::full());
    // Tests whether there is a status, not its value: 0 after the help also ends the process here.
    if (const std::optional<int> status = WindowCommandLine::answer(argc, argv))
        return *status;
    QApplication app(argc, argv);
    Translations::install();
    QApplication::setOrganizationName(QStringLiteral("Tolvane"));
    QApplication::setApplicationName(QStringLiteral("Tolvane"));
    QApplication::setApplicationVersion(QStringLiteral(TOLVANE_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(TOLVANE_APP_ID));
    QApplication::setWindowIcon(
        QIcon::fromTheme(QStringLiteral(TOLVANE_APP_ID), QIcon(QStringLiteral(":/" TOLVANE_APP_ID ".svg"))));

    ApplicationShell shell(QApplication::arguments());
    if (!shell.claimInstance())
        return 0;
    shell.show();
    const int status = app.exec();
    ActivityLog::shared().drain(); // the run's last lines reach the disk before the process ends
    return status;
}
