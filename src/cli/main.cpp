#include "ActivityLog.h"
#include "AppModel.h"
#include "CliOptions.h"
#include "CliRun.h"
#include "CrashHandler.h"
#include "Diagnostics.h"
#include "LaunchRecord.h"
#include "Names.h"
#include "Settings.h"
#include "SignalRelay.h"
#include "SystemServices.h"
#include "Terminal.h"

#include <QCoreApplication>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Why the folder can't be worked on, or nothing when it can.
std::optional<QString> unreadable(const fs::path &folder)
{
    std::error_code error;
    const fs::file_status status = fs::status(folder, error);
    if (error)
        return QString::fromLocal8Bit(std::strerror(error.value()));
    if (fs::is_regular_file(status) && folder.filename() == Names::archive)
        return ::access(folder.c_str(), R_OK) == 0 ? std::nullopt
                                                   : std::optional(QString::fromLocal8Bit(std::strerror(errno)));
    if (!fs::is_directory(status))
        return QStringLiteral("not a folder");
    if (::access(folder.c_str(), R_OK | X_OK) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    return std::nullopt;
}

// --after holds for this launch only, as the window's argument domain does:
// the stored setting stays as the window left it.
QStringList settingsArguments(const CliOptions &options)
{
    QStringList arguments{QCoreApplication::arguments().constFirst()};
    if (options.after)
        arguments << (options.command == CliOptions::Command::unzip ? QStringLiteral("-afterUnzip")
                                                                     : QStringLiteral("-afterZip"))
                  << rawValue(*options.after);
    return arguments;
}

} // namespace

int main(int argc, char **argv)
{
    CrashHandler::install(Diagnostics::appVersion());
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Tolvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Tolvane"));

    const std::variant<CliOptions, CliExit> parsed = parseCommandLine(QCoreApplication::arguments());
    if (const auto *exit = std::get_if<CliExit>(&parsed)) {
        std::fputs((exit->text + u'\n').toUtf8().constData(), exit->status == 0 ? stdout : stderr);
        return exit->status;
    }
    CliOptions options = std::get<CliOptions>(parsed);
    std::error_code ignored;
    options.folder = fs::absolute(options.folder, ignored);
    if (const std::optional<QString> why = unreadable(options.folder)) {
        std::fprintf(stderr, "tolvane-cli: can't read %s: %s\n", options.folder.c_str(), why->toUtf8().constData());
        return 2;
    }
    // A closed terminal or pipe then fails a write instead of ending the run
    // before its cleanup.
    std::signal(SIGPIPE, SIG_IGN);

    Settings settings(settingsArguments(options));
    recordLaunch(settings);
    SystemServices platform;
    AppModel model(settings, platform);
    model.setAnnounces(false);
    Terminal terminal;
    CliRun run(options, model, terminal);
    SignalRelay relay;
    QObject::connect(&relay, &SignalRelay::received, &run, &CliRun::interrupt);
    QObject::connect(&run, &CliRun::finished, &app, [](int status) { QCoreApplication::exit(status); });
    QTimer::singleShot(0, &run, &CliRun::start);
    const int status = app.exec();
    ActivityLog::shared().drain(); // the run's last lines reach the disk before the process ends
    return status;
}
