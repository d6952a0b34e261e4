#pragma once

#include "AfterZip.h"
#include "AppModelTypes.h"
#include "ItemStatus.h"
#include "PlatformServices.h"
#include "RunInProgressFlag.h"
#include "Scanner.h"
#include "SidecarItem.h"

#include <QDateTime>
#include <QObject>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stop_token>
#include <vector>

class Settings;

// The one application model: the chosen folder, what its scan found, every
// item's status, the phase, the mode and the after-action settings; scans and
// runs. Lives on the main thread; every change is announced there, and an
// assignment of an equal value stays silent.
class AppModel : public QObject, public AppModelTypes {
    Q_OBJECT

public:
    using Path = std::filesystem::path;
    using StatusMap = std::map<Path, ItemStatus>;

    AppModel(Settings &settings, PlatformServices &platform, QObject *parent = nullptr);
    ~AppModel() override;

    // The after-actions a model made now would start with.
    static AfterZip storedAfterZip(const Settings &settings);
    static AfterZip storedAfterUnzip(const Settings &settings);

    // Stored state.
    const std::optional<Path> &root() const { return root_; }
    const std::vector<SidecarItem> &scanned() const { return scanned_; }
    // What the last completed scan could not look into; set with scanned.
    const std::vector<Scanner::PassedOver> &passedOver() const { return passedOver_; }
    // The folders of passedOver that could not be read.
    std::int64_t unreadableCount() const;
    const StatusMap &status() const { return status_; }
    // pending for an item no run has touched
    const ItemStatus &statusOf(const Path &url) const;
    Phase phase() const { return phase_; }
    bool wasCancelled() const { return wasCancelled_; }
    std::optional<std::chrono::nanoseconds> elapsed() const { return elapsed_; }
    const std::vector<SidecarItem> &runSet() const { return *runSet_; }
    const std::set<Path> &runFinished() const { return runFinished_; }
    std::optional<QDateTime> runStarted() const { return runStarted_; }
    const std::optional<Path> &activeItem() const { return activeItem_; }
    bool announces() const { return announces_; }
    QDateTime lastActivity() const { return lastActivity_; }
    std::chrono::milliseconds stepDelay() const { return stepDelay_; }
    Mode mode() const { return mode_; }
    AfterZip afterZip() const { return afterZip_; }
    AfterZip afterUnzip() const { return afterUnzip_; }
    // Whether files of the kinds deflate can't shrink are zipped as they are.
    bool storeIncompressible() const { return storeIncompressible_; }

    void setMode(Mode mode);
    void setAfterZip(AfterZip after);
    void setAfterUnzip(AfterZip after);
    void setAfterRun(AfterZip after);
    void setStoreIncompressible(bool store);
    void setAnnounces(bool announces);
    void setStepDelay(std::chrono::milliseconds delay);
    // Asked at the end of a run that succeeded or failed, when the window is
    // not the active one; the application shell sets it.
    void setAttentionRequest(std::function<void()> request) { attentionRequest_ = std::move(request); }

    // Derived, computed afresh on every read.
    std::vector<SidecarItem> items() const;
    std::vector<SidecarItem> remaining() const;
    std::vector<SidecarItem> failed() const;
    std::int64_t totalBytes() const;
    AfterZip afterRun() const;

    // Progress of the current or last run.
    double runProgress() const;
    std::int64_t runBytesDone() const;
    std::int64_t runBytesTotal() const;
    std::optional<double> timeRemaining(const QDateTime &at) const;

    // Texts.
    QString report() const;
    QString displayName(const SidecarItem &item) const;
    QString volumeSummary(const Path &location) const;
    // The word for what an item is doing now: zipping, checking, …
    QString stepWord(const SidecarItem &item) const;

    // Operations, all on the main thread.
    void open(const Path &url);
    void rescan();
    void cancel();
    void run(std::vector<SidecarItem> items);

signals:
    void rootChanged();
    void scannedChanged();
    void statusChanged(const std::filesystem::path &url); // that item's entry
    void statusReset(); // the whole map, as a new scan clears it
    void phaseChanged();
    void wasCancelledChanged();
    void elapsedChanged();
    void runSetChanged();
    void runFinishedChanged();
    void runStartedChanged();
    void activeItemChanged();
    void announcesChanged();
    void lastActivityChanged();
    void stepDelayChanged();
    void modeChanged();
    void afterZipChanged();
    void afterUnzipChanged();
    void storeIncompressibleChanged();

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
    void setStatus(const Path &url, ItemStatus status);
    void touch(); // lastActivity = now
    const SidecarItem *scannedItem(const Path &url) const;
    double completion(const SidecarItem &item) const;
    // The run's sums, so that its progress costs the same at 20,000 items as at 20.
    void countRunSet();
    void countFinished(const SidecarItem &item);

    // The tasks take what they need from the model as they start: g++ 12
    // mishandles class-type parameters and temporaries of coroutines.
    QCoro::Task<> scanTask();
    QCoro::Task<> runLoop();
    QCoro::Task<> process(const SidecarItem &item, const std::stop_token &stop);
    QCoro::Task<> logStalls();
    void stallPass();
    void announceFinished(bool cancelled, bool anyFailed);

    // A progress function safe to call from any thread; the newest count
    // reaches status[url] on the main thread as working(n).
    std::function<void(std::int64_t)> streamingProgress(const Path &url);
    void applyProgress(const Path &url, std::int64_t done);

    Settings &settings_;
    RunInProgressFlag runFlag_;
    PlatformServices &platform_;
    std::function<QDateTime()> now_ = [] { return QDateTime::currentDateTime(); };
    std::function<std::chrono::steady_clock::time_point()> monotonic_ = [] {
        return std::chrono::steady_clock::now();
    };
    std::function<void()> attentionRequest_;

    std::optional<Path> root_;
    std::vector<SidecarItem> scanned_;
    std::vector<Scanner::PassedOver> passedOver_;
    StatusMap status_;
    Phase phase_ = Phase::idle;
    bool wasCancelled_ = false;
    std::shared_ptr<std::stop_source> scanTask_;
    std::shared_ptr<std::stop_source> runTask_;
    std::optional<std::chrono::nanoseconds> elapsed_;
    // Shared with the run loop, which must not copy 20,000 items on the main thread.
    std::shared_ptr<const std::vector<SidecarItem>> runSet_ = std::make_shared<const std::vector<SidecarItem>>();
    std::set<Path> runFinished_;
    struct RunSums {
        double weight = 0, finishedWeight = 0;
        std::int64_t bytes = 0, finishedBytes = 0;
        std::optional<size_t> active; // the item in work, in the run set
    } runSums_;
    std::optional<QDateTime> runStarted_;
    std::optional<Path> activeItem_;
    bool announces_ = true;
    QDateTime lastActivity_;
    std::chrono::milliseconds stepDelay_{0};
    Mode mode_ = Mode::zip;
    AfterZip afterZip_;
    AfterZip afterUnzip_;
    bool storeIncompressible_;

    std::chrono::steady_clock::time_point taskStart_; // of the scan or run being started
    std::stop_source stallWatch_;
    std::optional<QDateTime> stallLogged_;
    std::unique_ptr<PlatformServices::SleepHold> activity_;
};
