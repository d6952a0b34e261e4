#pragma once

#include "cli/CliOptions.h"
#include "cli/CliOutput.h"
#include "cli/CommandScope.h"
#include "cli/ReportFile.h"
#include "cli/Terminal.h"
#include "core/PlatformServices.h"
#include "core/RunChoices.h"
#include "model/AppModel.h"

#include <QObject>
#include <QTimer>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <utility>

// Drives the model for one command of tolvane-cli: the scan, the dry run or
// the run, and the exit status. What it tells on the way is its output's;
// failures and warnings go to standard error.
class CliRun : public QObject {
    Q_OBJECT

public:
    // choices: this launch's, which the run takes and the dry run lists;
    // platform: what the dry run asks, as the run will; report: open when
    // --report asks for one, written at the end.
    CliRun(const CliOptions &options, const RunChoices &choices, AppModel &model, PlatformServices &platform,
           ReportFile &report, Terminal &terminal);
    ~CliRun() override;

    // Opens the folder; the rest follows the model. Ends with finished().
    void start();
    // SIGINT, SIGTERM or SIGHUP: the first cancels as the window's Cancel
    // does; the ones after it cannot cut the cleanup short.
    void interrupt(int signal);

    // The headline and body of a desktop notification of the run that just
    // ended; nothing when it did nothing and nothing failed.
    std::optional<std::pair<QString, QString>> notice() const;

signals:
    // The process's exit status.
    void finished(int status);

private:
    void phaseChanged();
    void itemClosed(std::size_t position);
    void scanned();
    void warnUnreadable();
    void listScan();
    void dryRun();
    void runFinished();
    // On a terminal, before anything goes: what becomes of the sources.
    void announce(std::size_t count);
    // 1 when anything failed or could not be read, else 0.
    int outcome(bool anyFailed) const;
    // Writes the report, when one was asked for, then ends.
    void end(int status);
    QString whyNotDone(const SidecarItem &item) const;
    // A check's notice: the damaged zips by path, each with its damage.
    std::pair<QString, QString> damagedNotice(const FooterText::Facts &facts, const RunTally &run) const;

    const CliOptions options_;
    const RunChoices choices_;
    AppModel &model_;
    PlatformServices &platform_;
    ReportFile &report_;
    Terminal &terminal_;
    CommandScope scope_;
    std::unique_ptr<CliOutput> output_;
    QTimer ticker_; // the status line, once a second
    std::optional<int> interruptedBy_;
    bool ended_ = false;
    std::map<std::filesystem::path, QString> wouldFail_; // a dry run's, for the report
};
