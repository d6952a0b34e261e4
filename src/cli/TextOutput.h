#pragma once

#include "cli/CliOptions.h"
#include "cli/CliOutput.h"
#include "cli/CommandScope.h"
#include "cli/Terminal.h"
#include "model/AppModel.h"

#include <QCoreApplication>

// The command as a person reads it on a terminal: the scan's list, a dry
// run's steps, a line per finished item under a status line, the summary.
class TextOutput : public CliOutput {
    Q_DECLARE_TR_FUNCTIONS(TextOutput)

public:
    TextOutput(const CliOptions &options, const AppModel &model, const CommandScope &scope, Terminal &terminal)
        : options_(options), model_(model), scope_(scope), terminal_(terminal)
    {
    }

    void cancelling(bool again) override;
    void unreadable(const std::filesystem::path &, const QString &) override {}
    void leftover(const std::filesystem::path &path) override;
    void scanned(const SidecarItem &item) override;
    void link(const std::filesystem::path &path) override;
    void scanTotals(const ScanTotals &totals) override;
    void planStep(const DryRunPlan::Step &step) override;
    void planTotals(const DryRunPlan &plan) override;
    void nothingToDo() override;
    void itemEnded(std::size_t position) override;
    void progress() override;
    void runFinished() override;

private:
    // "[3/12] 2023/Wedding", for the item at that position of the run set.
    QString itemHead(std::size_t position) const;
    // Once more under the summary, as the names may have scrolled out of sight.
    void remindUnreadable();

    const CliOptions &options_;
    const AppModel &model_;
    const CommandScope &scope_;
    Terminal &terminal_;
};
