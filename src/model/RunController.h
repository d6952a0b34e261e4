#pragma once

#include "core/AppModelTypes.h"
#include "core/PlatformServices.h"
#include "core/RunChoices.h"
#include "core/SidecarItem.h"
#include "model/Clock.h"
#include "model/ItemLogBlocks.h"
#include "model/ItemStatuses.h"
#include "model/RunSums.h"
#include "model/RunTally.h"
#include "model/StallWatch.h"
#include "support/RunInProgressFlag.h"

#include <QDateTime>
#include <QObject>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <stop_token>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// One run over a set of items, begun in their order, `jobs` of them in work
// at once: its lanes, its sums, its stall watch, its log blocks and its
// closing lines; the items' steps are ItemRun's. Owned by the model, which
// starts it and follows its end.
class RunController : public QObject {
    Q_OBJECT

public:
    using Path = std::filesystem::path;

    RunController(ItemStatuses &statuses, PlatformServices &platform, const Clock &clock, QObject *parent = nullptr);
    ~RunController() override;

    // The run set of the current or last run.
    const std::vector<SidecarItem> &items() const { return *items_; }
    // The choices the run in progress, or the last, was started with.
    const RunChoices &choices() const { return choices_; }
    // Where an item stands in the run set, from 0; none outside it.
    std::optional<std::size_t> position(const Path &path) const;
    // How many of the run set have ended, done or failed.
    std::size_t finishedCount() const { return finished_.size(); }
    bool hasFinished(const Path &path) const { return finished_.count(path.native()) > 0; }
    RunTally tally() const { return RunTally::of(*items_, statuses_); }
    std::optional<QDateTime> started() const { return started_; }
    std::optional<std::chrono::nanoseconds> elapsed() const { return elapsed_; }
    // The items in work now, in their order in the run set.
    std::vector<Path> inWork() const;
    bool wasCancelled() const { return wasCancelled_; }
    bool running() const { return task_ != nullptr; }

    double progress() const;
    std::int64_t bytesDone() const;
    std::int64_t bytesTotal() const { return sums_.bytes(); }
    // Seconds left, once the run has gone long and far enough to tell.
    std::optional<double> timeRemaining(const QDateTime &at) const;

    // A pause before each check, so that a test can act in the middle of a run.
    std::chrono::milliseconds stepDelay() const { return stepDelay_; }
    void setStepDelay(std::chrono::milliseconds delay);

    // Begins a run and returns at once; the first item starts from the event loop.
    // jobs: choices.jobs resolved for the drive; drive: the log's sentence on
    // the drive the items are on.
    void start(std::vector<SidecarItem> items, AppModelTypes::Mode mode, const RunChoices &choices, int jobs,
               const QString &drive);
    void cancel();
    // Forgets the last run, for a new scan.
    void clear();

signals:
    void itemsChanged();
    void finishedChanged();
    void startedChanged();
    void elapsedChanged();
    void inWorkChanged();
    // The item at that position has ended and its log block is written:
    // in item order, once every item before it has ended too.
    void itemClosed(std::size_t position);
    void wasCancelledChanged();
    void stepDelayChanged();
    // The loop is over; the model's phase follows at once, before the run's closing line.
    void ending(bool cancelled);

private:
    QCoro::Task<> loop();
    // One lane: begins the next item until none is left or the run is cancelled.
    QCoro::Task<> lane();
    void finish(const SidecarItem &item);
    void passInWork(std::optional<std::size_t> ended, std::optional<std::size_t> begun);
    std::vector<const SidecarItem *> inWorkItems() const;
    // The items in work not yet counted among the finished, for the sums.
    std::vector<RunSums::InWork> unfinishedInWork() const;

    ItemStatuses &statuses_;
    PlatformServices &platform_;
    const Clock &clock_;
    RunInProgressFlag flag_;
    StallWatch stalls_;

    // Shared with the loop, which must not copy 20,000 items on the main thread.
    std::shared_ptr<const std::vector<SidecarItem>> items_ = std::make_shared<const std::vector<SidecarItem>>();
    std::unordered_map<std::string, std::size_t> positions_;
    std::unordered_set<std::string> finished_;
    RunSums sums_;
    std::set<std::size_t> inWork_;
    // The position of the next item to begin.
    std::size_t next_ = 0;
    ItemLogBlocks blocks_;
    std::optional<QDateTime> started_;
    std::optional<std::chrono::nanoseconds> elapsed_;
    bool wasCancelled_ = false;
    std::chrono::milliseconds stepDelay_{0};
    AppModelTypes::Mode mode_ = AppModelTypes::Mode::zip;
    RunChoices choices_;
    int jobs_ = 1;
    std::shared_ptr<std::stop_source> task_;
    std::chrono::steady_clock::time_point taskStart_;
    std::unique_ptr<PlatformServices::SleepHold> awake_;
};
