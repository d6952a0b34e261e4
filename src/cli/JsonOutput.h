#pragma once

#include "cli/CliOptions.h"
#include "cli/CliOutput.h"
#include "cli/CommandScope.h"
#include "cli/Terminal.h"
#include "model/AppModel.h"

#include <QJsonObject>
#include <QObject>

#include <chrono>
#include <filesystem>
#include <map>

// --json: the command as a script reads it, one compact record a line, in
// English whatever the user's language.
class JsonOutput : public QObject, public CliOutput {
    Q_OBJECT

public:
    JsonOutput(const CliOptions &options, const AppModel &model, const CommandScope &scope, Terminal &terminal);

    void cancelling(bool) override {}
    void unreadable(const std::filesystem::path &path, const QString &why) override;
    void leftover(const std::filesystem::path &path) override;
    void scanned(const SidecarItem &item) override;
    void link(const std::filesystem::path &path) override;
    void scanTotals(const ScanTotals &) override {}
    void planStep(const DryRunPlan::Step &step) override;
    void planTotals(const DryRunPlan &plan) override;
    void nothingToDo() override { summary(); }
    void itemEnded(std::size_t position) override;
    void progress() override {}
    void runFinished() override { summary(); }

private:
    // The end of a run, or of one with nothing to do.
    void summary();
    void write(const QJsonObject &record);

    const CliOptions &options_;
    const AppModel &model_;
    const CommandScope &scope_;
    Terminal &terminal_;
    // When each item of the run began and ended.
    std::map<std::filesystem::path, std::chrono::steady_clock::time_point> itemStarted_, itemEnded_;
};
