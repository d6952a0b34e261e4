#pragma once

#include <QLockFile>

#include <memory>

class SettingsStore;

// The "runInProgress" default, with a lock held beside it for the life of the
// run, so that a launch can tell a run still going in another process from one
// that a crash or a shutdown cut short.
class RunInProgressFlag {
public:
    explicit RunInProgressFlag(SettingsStore &settings);
    ~RunInProgressFlag();

    void begin();
    void end();

    // At launch: whether the last session ended in the middle of a run. Answers
    // true once; the flag is cleared then. A run in another process is not one.
    bool claimUnfinished();

private:
    SettingsStore &settings_;
    std::unique_ptr<QLockFile> lock_;
};
