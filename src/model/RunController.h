#pragma once

#include "core/AfterZip.h"
#include "core/AppModelTypes.h"
#include "core/PlatformServices.h"
#include "core/SidecarItem.h"
#include "model/Clock.h"
#include "model/ItemStatuses.h"
#include "model/RunSums.h"
#include "model/StallWatch.h"
#include "support/RunInProgressFlag.h"

#include <QDateTime>
#include <QObject>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <stop_token>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// One run over a set of items, one item after the other: its loop, its
// sums, its stall watch and its closing lines; the items' steps are
// ItemRun's. Owned by the model, which starts it and follows its end.
// What the person chose for a run, fixed for all of its items.
struct RunChoices {
    AppModelTypes::Mode mode = AppModelTypes::Mode::zip;
    AfterZip after = AfterZip::keep;
    bool storeIncompressible = false;
};

class RunController : public QObject {
    Q_OBJECT

public:
    using Path = std::filesystem::path;

    RunController(ItemStatuses &statuses, PlatformServices &platform, const Clock &clock, QObject *parent = nullptr);
    ~RunController() override;

    // The run set of the current or last run.
    const std::vector<SidecarItem> &items() const { return *items_; }
    // Where an item stands in the run set, from 0; none outside it.
    std::optional<std::size_t> position(const Path &url) const;
    // How many of the run set have ended, done or failed.
    std::size_t finishedCount() const { return finished_.size(); }
    bool hasFinished(const Path &url) const { return finished_.count(url.native()) > 0; }
    std::optional<QDateTime> started() const { return started_; }
    std::optional<std::chrono::nanoseconds> elapsed() const { return elapsed_; }
    const std::optional<Path> &activeItem() const { return active_; }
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
    // drive: the log's sentence on the drive the items are on.
    void start(std::vector<SidecarItem> items, const RunChoices &choices, const QString &drive);
    void cancel();
    // Forgets the last run, for a new scan.
    void clear();

signals:
    void itemsChanged();
    void finishedChanged();
    void startedChanged();
    void elapsedChanged();
    void activeItemChanged();
    void wasCancelledChanged();
    void stepDelayChanged();
    // The loop is over; the model's phase follows at once, before the run's closing line.
    void ending(bool cancelled);

private:
    QCoro::Task<> loop();
    void finish(const SidecarItem &item);
    void setActive(std::optional<std::size_t> index);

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
    std::optional<std::size_t> activeIndex_;
    std::optional<Path> active_;
    std::optional<QDateTime> started_;
    std::optional<std::chrono::nanoseconds> elapsed_;
    bool wasCancelled_ = false;
    std::chrono::milliseconds stepDelay_{0};
    RunChoices choices_;
    std::shared_ptr<std::stop_source> task_;
    std::chrono::steady_clock::time_point taskStart_;
    std::unique_ptr<PlatformServices::SleepHold> awake_;
};
