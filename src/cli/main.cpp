#include "cli/CliOptions.h"
#include "cli/CliRun.h"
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
        Terminal().error(
            cliError(QCoreApplication::translate("main", "can't read %1: %2").arg(pathText(options.folder), *why)));
        return 2;
    }
    // A closed terminal or pipe then fails a write instead of ending the run
    // before its cleanup.
    std::signal(SIGPIPE, SIG_IGN);

    recordLaunch(settings, QStringLiteral("tolvane-cli"));
    SystemServices platform(settings);
    AppModel model(platform);
    model.setAnnounces(false);
    Terminal terminal;
    CliRun run(options, options.choices(saved), model, terminal);
    SignalRelay relay;
    QObject::connect(&relay, &SignalRelay::received, &run, &CliRun::interrupt);
    QObject::connect(&run, &CliRun::finished, &app, [&](int status) {
        const auto said = options.notify ? run.notice() : std::nullopt;
        if (!said) {
            QCoreApplication::exit(status);
            return;
        }
        // Made only now: without --notify the session bus is never touched.
        auto *notice = new RunNotice(options.folder, &app);
        // A signal now only ends the wait for a click: the run is over.
        QObject::disconnect(&relay, &SignalRelay::received, &run, &CliRun::interrupt);
        QObject::connect(&relay, &SignalRelay::received, notice, &RunNotice::stop);
        QObject::connect(notice, &RunNotice::over, &app, [status] { QCoreApplication::exit(status); });
        notice->show(said->first, said->second);
    });
    QTimer::singleShot(0, &run, &CliRun::start);
    const int status = app.exec();
    ActivityLog::shared().drain(); // the run's last lines reach the disk before the process ends
    return status;
}
