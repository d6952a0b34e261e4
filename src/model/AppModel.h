#pragma once

#include "core/AfterAction.h"
#include "core/AppModelTypes.h"
#include "core/ItemStatus.h"
#include "core/JobCount.h"
#include "core/PlatformServices.h"
#include "core/RunChoices.h"
#include "core/SidecarItem.h"
#include "engine/Scanner.h"
#include "model/Clock.h"
#include "model/ItemStatuses.h"
#include "model/RunController.h"
#include "model/RunTally.h"

#include <QDateTime>
#include <QObject>
#include <QTimer>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <vector>

// The one application model: the chosen folder, what its scan found, every
// item's status, the phase, the mode and the saved preferences for a run;
// scans, and runs through its run controller. Lives on the main thread; every
// change is announced there, and an assignment of an equal value stays
// silent.
class AppModel : public QObject, public AppModelTypes {
    Q_OBJECT

public:
    using Path = std::filesystem::path;

    explicit AppModel(PlatformServices &platform, const Clock &clock = Clock::system(), QObject *parent = nullptr);
    ~AppModel() override;

    // Stored state.
    const std::optional<Path> &root() const { return root_; }
    const std::vector<SidecarItem> &scanned() const { return scanned_; }
    // What the last completed scan could not look into; set with scanned.
    const std::vector<Scanner::PassedOver> &passedOver() const { return passedOver_; }
    // How many folders the scan under way has looked in so far, or the last
    // scan in all; announced a few times a second at most.
    std::int64_t foldersLookedIn() const { return foldersLookedIn_; }
    // The folders of passedOver that could not be read.
    std::int64_t unreadableCount() const;
    // The system's error (errno) when the last scan found the chosen folder
    // not there, a file, or unreadable: nothing in it was looked at.
    std::optional<int> rootError() const;
    // What open makes of a path: a folder to search, a CaptureOne.zip to
    // unzip (told by its name, as the scanner tells it), or neither.
    enum class Opening { folder, zip, neither };
    static Opening opening(const Path &path);
    const ItemStatuses::Map &status() const { return statuses_.all(); }
    // pending for an item no run has touched
    const ItemStatus &statusOf(const Path &path) const { return statuses_.of(path); }
    // The item's last sign of progress.
    QDateTime lastActivity(const Path &path) const { return statuses_.lastActivity(path); }
    Phase phase() const { return phase_; }
    Mode mode() const { return mode_; }
    // The window's choices for its runs; each setter saves its field at once.
    const RunChoices &preferences() const { return preferences_; }
    AfterAction afterZip() const { return preferences_.afterZip; }
    AfterAction afterUnzip() const { return preferences_.afterUnzip; }
    bool announces() const { return announces_; }
    // The current or last run: its set, progress and times.
    const RunController &runner() const { return runner_; }
    RunController &runner() { return runner_; }
    const Clock &clock() const { return clock_; }
    bool storeIncompressible() const { return preferences_.storeIncompressible; }
    bool dropXattrs() const { return preferences_.dropXattrs; }
    JobCount jobs() const { return preferences_.jobs; }

    void setMode(Mode mode);
    void setAfterZip(AfterAction after);
    void setAfterUnzip(AfterAction after);
    void setAfterRun(AfterAction after);
    void setStoreIncompressible(bool store);
    void setDropXattrs(bool drop);
    void setJobs(JobCount jobs);
    // Whether the end of a run plays a sound and asks for attention.
    void setAnnounces(bool announces);
    // Asked at the end of a run that succeeded or failed, when the window is
    // not the active one; the application shell sets it.
    void setAttentionRequest(std::function<void()> request) { attentionRequest_ = std::move(request); }

    // Derived, computed afresh on every read.
    std::vector<SidecarItem> items() const;
    std::vector<SidecarItem> remaining() const;
    std::vector<SidecarItem> failed() const;
    // Of the items, not only the last run's.
    RunTally tally() const;
    std::int64_t totalBytes() const;
    // The after-action of the run in progress, else the window's for the mode.
    AfterAction afterRun() const;

    // Texts.
    // The run report: in English for support, and in the user's language to copy.
    QString report() const;
    QString shownReport() const;
    // The same for a file of its own: one line per item, control characters
    // escaped as the log escapes them, and for an item not done, why, where
    // whyNotDone gives a reason.
    QString shownReport(const std::function<QString(const SidecarItem &)> &whyNotDone) const;
    QString displayName(const SidecarItem &item) const;
    // The log's sentence on the drive a run's items are on.
    static QString volumeSummary(const std::optional<VolumeInfo> &volume);

    // Operations, all on the main thread.
    void open(const Path &path);
    void rescan();
    void cancel();
    // choices: the front end's, for this run only; they are not saved.
    void run(std::vector<SidecarItem> items, const RunChoices &choices);
    // Proves every zip of the folder, changing nothing: a run in check mode,
    // begun once the folder is scanned again when a run came before.
    void checkZips(const RunChoices &choices);

signals:
    void rootChanged();
    void scannedChanged();
    void foldersLookedInChanged();
    void statusChanged(const std::filesystem::path &path); // that item's entry
    void statusReset(); // the whole map, as a new scan clears it
    void lastActivityChanged(); // some item's
    void phaseChanged();
    void modeChanged();
    void afterZipChanged();
    void afterUnzipChanged();
    void announcesChanged();
    void storeIncompressibleChanged();
    void dropXattrsChanged();
    void jobsChanged();

private:
    friend class AppModelTest;

    // Stores the value; announces it only when it differs.
    template <typename T, typename Signal> void assign(T &field, T value, Signal changed)
    {
        const bool differs = !(field == value);
        field = std::move(value);
        if (differs)
            emit(this->*changed)();
    }
    // Assigns one of the preferences and saves it, even when equal.
    template <typename T, typename Signal> void choose(T RunChoices::*field, T value, Signal changed)
    {
        assign(preferences_.*field, std::move(value), changed);
        preferences_.save(platform_.settings(), field);
    }
    // The task takes what it needs from the model as it starts: g++ 12
    // mishandles class-type parameters and temporaries of coroutines.
    QCoro::Task<> scanTask();
    void takeScanProgress();
    void runEnding(bool cancelled);

    PlatformServices &platform_;
    const Clock &clock_;
    ItemStatuses statuses_;
    RunController runner_;
    std::function<void()> attentionRequest_;

    std::optional<Path> root_;
    std::vector<SidecarItem> scanned_;
    std::vector<Scanner::PassedOver> passedOver_;
    Phase phase_ = Phase::idle;
    std::shared_ptr<std::stop_source> scanTask_;
    std::chrono::steady_clock::time_point scanStart_;
    std::shared_ptr<Scanner::Progress> scanProgress_;
    QTimer scanProgressPoll_;
    std::int64_t foldersLookedIn_ = 0;
    bool announces_ = true;
    Mode mode_ = Mode::zip;
    RunChoices preferences_;
    std::optional<RunChoices> checkAfterScan_;
};
