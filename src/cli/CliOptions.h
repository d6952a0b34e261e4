#pragma once

#include "cli/AgeLimit.h"
#include "core/AfterAction.h"
#include "core/JobCount.h"
#include "core/RunChoices.h"

#include <QString>
#include <QStringList>

#include <filesystem>
#include <optional>
#include <variant>

// What one command line asks of tolvane-cli.
struct CliOptions {
    enum class Command { scan, zip, unzip, check };

    Command command = Command::scan;
    std::filesystem::path folder;
    bool json = false;
    bool quiet = false;
    bool dryRun = false;
    std::optional<AfterAction> after;
    // Set by --store-incompressible or --compress-all; else the saved choice.
    std::optional<bool> storeIncompressible;
    bool dropXattrs = false;
    std::optional<JobCount> jobs;
    std::optional<QString> reportFile;
    std::optional<AgeLimit> olderThan;
    bool notify = false;

    // This launch's choices: the options over the saved ones, which stay as
    // the window left them.
    RunChoices choices(RunChoices saved) const;
};

// A command line that ends before any work: help, the version, or a usage
// error (exit status 2, one line on standard error).
struct CliExit {
    int status = 0;
    QString text;
};

// arguments: the whole command line, program name first; saved: the
// window's choices, which the help names as the defaults.
std::variant<CliOptions, CliExit> parseCommandLine(const QStringList &arguments, const RunChoices &saved);

// "tolvane-cli: {message}", the one form of every error and warning.
QString cliError(const QString &message);
