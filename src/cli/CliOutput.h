#pragma once

#include "cli/ScanTotals.h"
#include "core/SidecarItem.h"
#include "model/DryRunPlan.h"

#include <QString>

#include <cstddef>
#include <filesystem>

// What tolvane-cli tells of a command as it goes, drawn as terminal text or
// as JSON lines. Errors common to both go to standard error from CliRun.
class CliOutput {
public:
    virtual ~CliOutput() = default;

    // A signal asked the run to stop; again: one more after the first.
    virtual void cancelling(bool again) = 0;
    // A folder the scan could not read.
    virtual void unreadable(const std::filesystem::path &path, const QString &why) = 0;

    // The scan's listing, in its order.
    virtual void leftover(const std::filesystem::path &path) = 0;
    virtual void scanned(const SidecarItem &item) = 0;
    virtual void link(const std::filesystem::path &path) = 0;
    virtual void scanTotals(const ScanTotals &totals) = 0;

    virtual void planStep(const DryRunPlan::Step &step) = 0;
    virtual void planTotals(const DryRunPlan &plan) = 0;

    // The scan left nothing for the run to take.
    virtual void nothingToDo() = 0;
    // The item at that position of the run set, done or failed.
    virtual void itemEnded(std::size_t position) = 0;
    // Once a second while a run goes.
    virtual void progress() = 0;
    virtual void runFinished() = 0;
};
