#include "cli/CliOptions.h"
#include "cli/CliRun.h"
#include "cli/ReportFile.h"
#include "cli/RunNotice.h"
#include "cli/Terminal.h"
#include "core/Translations.h"
#include "engine/FolderAccess.h"
#include "model/AppModel.h"
#include "model/PathText.h"
#include "platform/CrashHandler.h"
#include "platform/Settings.h"
#include "platform/SignalRelay.h"
#include "platform/SystemServices.h"
#include "support/ActivityLog.h"
#include "support/AppVersion.h"
#include "support/LaunchRecord.h"

#include <QCoreApplication>
#include <QTimer>

#include <csignal>
#include <cstdio>

namespace fs = std::filesystem;

int main(int argc, char **argv)
{
    // Before anything opens a file: it holds a closed standard stream.
    Terminal terminal;
    CrashHandler::install(AppVersion::full());
    QCoreApplication app(argc, argv);
    Translations::install();
    QCoreApplication::setOrganizationName(QStringLiteral("Tolvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Tolvane"));

    Settings settings;
    const RunChoices saved = RunChoices::stored(settings);
    const std::variant<CliOptions, CliExit> parsed = parseCommandLine(QCoreApplication::arguments(), saved);
    if (const auto *exit = std::get_if<CliExit>(&parsed)) {
        std::fputs((exit->text + u'\n').toUtf8().constData(), exit->status == 0 ? stdout : stderr);
        return exit->status;
    }
    CliOptions options = std::get<CliOptions>(parsed);
    options.folder = absolutePath(options.folder);
    if (const std::optional<QString> why = FolderAccess::whyUnreadable(options.folder)) {
        terminal.error(
            cliError(QCoreApplication::translate("main", "can't read %1: %2").arg(pathText(options.folder), *why)));
        return 2;
    }
    // Before anything is changed: a report that can't be written stops the command.
    ReportFile report;
    if (options.reportFile)
        if (const std::optional<QString> why = report.open(*options.reportFile)) {
            terminal.error(cliError(QCoreApplication::translate("main", "can't write the report to %1: %2")
                                        .arg(*options.reportFile, *why)));
            return 2;
        }
    // A closed terminal or pipe then fails a write instead of ending the run
    // before its cleanup.
    std::signal(SIGPIPE, SIG_IGN);

    recordLaunch(settings, QStringLiteral("tolvane-cli"));
    SystemServices platform(settings);
    AppModel model(platform);
    model.setAnnounces(false);
    CliRun run(options, options.choices(saved), model, platform, report, terminal);
    SignalRelay relay;
    QObject::connect(&relay, &SignalRelay::received, &run, &CliRun::interrupt);
    QObject::connect(&run, &CliRun::finished, &app, [&](int status) {
        const auto said = options.notify ? run.notice() : std::nullopt;
        if (!said) {
            QCoreApplication::exit(status);
            return;
        }
        // Made only now: without --notify the session bus is never touched.
        auto *notice = new RunNotice(options.folder, terminal.attended(), &app);
        // A signal now only ends the wait for a click: the run is over.
        QObject::disconnect(&relay, &SignalRelay::received, &run, &CliRun::interrupt);
        QObject::connect(&relay, &SignalRelay::received, notice, &RunNotice::stop);
        QObject::connect(notice, &RunNotice::over, &app, [status] { QCoreApplication::exit(status); });
        if (const std::optional<QString> why = notice->show(said->first, said->second))
            terminal.error(
                cliError(QCoreApplication::translate("main", "couldn't show the notification: %1").arg(*why)));
    });
    QTimer::singleShot(0, &run, &CliRun::start);
    const int status = app.exec();
    ActivityLog::shared().drain(); // the run's last lines reach the disk before the process ends
    return terminal.settle(status);
}
