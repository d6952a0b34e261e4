/*
 * Runs a list of items through ItemRun, several at once, and keeps the figures shown about the
 * run. start() sets up the state and queues loop(), which opens the lanes, waits for them and then
 * closes the run. Each lane takes the next index from the shared next_, so the items spread over
 * the lanes as these come free. task_ carries the stop request and, by being set or empty, tells
 * whether a run is on. Progress adds the finished items in sums_ to the current statuses of those
 * still in work.
 */
#include "model/RunController.h"

#include "core/ModeWords.h"
#include "model/ByteCountFormat.h"
#include "model/ItemRun.h"
#include "model/ModelLogging.h"
#include "model/PathText.h"
#include "support/ActivityLog.h"
#include "support/Duration.h"

#include <QThreadPool>

#include <algorithm>

RunController::RunController(ItemStatuses &statuses, PlatformServices &platform, const Clock &clock, QObject *parent)
    : QObject(parent), statuses_(statuses), platform_(platform), clock_(clock), flag_(platform.settings()),
      stalls_(
          statuses, clock, [this] { return inWorkItems(); },
          [this](const SidecarItem &item, const QString &line) { blocks_.write(*position(item.path), line); })
{
}

RunController::~RunController() = default;

// The pointers lead into the list items_ holds now, so they are for use at once, not for keeping
// across a clear() or start().
std::vector<const SidecarItem *> RunController::inWorkItems() const
{
    std::vector<const SidecarItem *> items;
    for (const std::size_t position : inWork_)
        items.push_back(&(*items_)[position]);
    return items;
}

std::vector<RunController::Path> RunController::inWork() const
{
    std::vector<Path> paths;
    for (const SidecarItem *item : inWorkItems())
        paths.push_back(item->path);
    return paths;
}

// Empty for a path outside the current list. The stall callback dereferences the result unchecked,
// so it must be given items of this run.
std::optional<std::size_t> RunController::position(const Path &path) const
{
    const auto found = positions_.find(path.native());
    return found == positions_.end() ? std::nullopt : std::optional(found->second);
}

void RunController::setStepDelay(std::chrono::milliseconds delay)
{
    if (stepDelay_ == delay)
        return;
    stepDelay_ = delay;
    emit stepDelayChanged();
}

void RunController::clear()
{
    // A new list instead of an emptied one: a loop or lane still winding down holds the old one,
    // and its references stay valid.
    items_ = std::make_shared<const std::vector<SidecarItem>>();
    positions_.clear();
    sums_ = RunSums();
    emit itemsChanged();
    if (!finished_.empty()) {
        finished_.clear();
        emit finishedChanged();
    }
    if (elapsed_) {
        elapsed_.reset();
        emit elapsedChanged();
    }
    if (wasCancelled_) {
        wasCancelled_ = false;
        emit wasCancelledChanged();
    }
}

void RunController::start(std::vector<SidecarItem> items, AppModelTypes::Mode mode, const RunChoices &choices, int jobs,
                          const QString &drive)
{
    // Also drops the last run's elapsed time and cancelled mark, which would otherwise count for
    // this one.
    clear();
    items_ = std::make_shared<const std::vector<SidecarItem>>(std::move(items));
    for (std::size_t i = 0; i < items_->size(); ++i)
        positions_.emplace((*items_)[i].path.native(), i);
    sums_ = RunSums(*items_);
    emit itemsChanged();
    started_ = clock_.now();
    emit startedChanged();
    mode_ = mode;
    choices_ = choices;
    jobs_ = jobs;
    taskStart_ = clock_.monotonic();

    const ModeWords &words = ModeWords::of(mode);
    const AfterAction after = choices.after(mode);
    awake_ = platform_.preventSleep(words.doing + QStringLiteral(" CaptureOne folders"));
    // One job adds nothing to the line; three add ", 3 at once".
    const QString atOnce = jobs > 1 ? QStringLiteral(", %1 at once").arg(jobs) : QString();
    const QString then = words.readOnly ? QString() : QStringLiteral(", then ") + label(after, mode).toLower();
    ActivityLog::shared().log(QStringLiteral("%1 %2 %3s, %4%5%6. %7")
                                  .arg(words.doing)
                                  .arg(items_->size())
                                  .arg(words.noun, byteCountText(sums_.bytes()), then, atOnce, drive));
    flag_.begin();
    qCDebug(lcModel) << "run of" << items_->size() << "items:" << words.raw << "then" << rawValue(after)
                     << "storing what doesn't compress:" << choices.storeIncompressible
                     << "dropping extended attributes:" << choices.dropXattrs << "at once:" << jobs;
    // Every item in work holds a pool thread while its zip or unzip runs; the
    // others' short steps must not queue behind them.
    QThreadPool *pool = QThreadPool::globalInstance();
    // Only ever raised: with 4 jobs a pool of 4 grows to 5, while a pool of 8 stays at 8.
    pool->setMaxThreadCount(std::max(pool->maxThreadCount(), jobs + 1));

    stalls_.start(mode);
    task_ = std::make_shared<std::stop_source>();
    // From the event loop, so that start returns at once; a cancel in the
    // same turn then stops the loop before its first item.
    QMetaObject::invokeMethod(
        this,
        [this, task = task_] {
            // If start() was called again before this turn came, task_ is a newer source, and the
            // older call must not open a second loop over the new list.
            if (task_ == task)
                loop();
        },
        Qt::QueuedConnection);
}

// Only asks: the lanes take no further item, those in work end in their own time, and loop()
// clears task_ once the lanes are through. A repeated call is logged again but signalled once.
void RunController::cancel()
{
    if (!task_)
        return;
    ActivityLog::shared().log(QStringLiteral("Cancel requested"));
    if (!wasCancelled_) {
        wasCancelled_ = true;
        emit wasCancelledChanged();
    }
    task_->request_stop();
    qCDebug(lcModel) << "run cancelled; the items in work finish their steps";
}

// Takes both changes before its one signal, so observers see the swap as a single step.
void RunController::passInWork(std::optional<std::size_t> ended, std::optional<std::size_t> begun)
{
    if (ended)
        inWork_.erase(*ended);
    if (begun)
        inWork_.insert(*begun);
    emit inWorkChanged();
}

// From here the item counts through sums_, and unfinishedInWork() leaves it out although it may
// still be in inWork_.
void RunController::finish(const SidecarItem &item)
{
    finished_.insert(item.path.native());
    sums_.finish(item);
    emit finishedChanged();
}

QCoro::Task<> RunController::loop()
{
    // Its own hold: an observer of the end may start the next run.
    const std::shared_ptr<const std::vector<SidecarItem>> held = items_;
    const std::vector<SidecarItem> &items = *held;
    // Copied, since an observer of the end may call start(), which overwrites taskStart_ before
    // the closing log line is put together.
    const auto start = taskStart_;
    const std::size_t n = items.size();
    // The counter and the log blocks must be fresh before the first lane is made, as a lane runs
    // at once up to its first suspension.
    next_ = 0;
    blocks_ = ItemLogBlocks();
    std::vector<QCoro::Task<>> lanes;
    // With 3 items and 2 jobs, the lanes take items 0 and 1, and whichever is through first takes
    // item 2. With 8 jobs only 3 lanes open.
    for (int i = 0; i < jobs_ && std::size_t(i) < n; ++i)
        lanes.push_back(lane());
    // The lanes are already under way, so awaiting them in turn does not put them in sequence; it
    // just lasts until the slowest is through.
    for (const QCoro::Task<> &lane : lanes)
        co_await lane;

    stalls_.stop();
    // Emptied before the signals below, so that a task_ found set after them can only belong to a
    // next run.
    task_.reset();
    awake_.reset();
    elapsed_ = clock_.monotonic() - start;
    emit elapsedChanged();
    // Read before the end is announced: its observers may switch the mode or
    // start the next run.
    const bool cancelled = wasCancelled_;
    const ModeWords &words = ModeWords::of(mode_);
    const RunTally tally = RunTally::of(items, statuses_);
    emit ending(cancelled);

    ActivityLog::shared().log(QStringLiteral("%1: %2 %3, %4 failed, %5 left, in %6")
                                  .arg(cancelled ? QStringLiteral("Cancelled") : QStringLiteral("Finished"))
                                  .arg(tally.done)
                                  .arg(words.doneAfterCount)
                                  .arg(tally.failed)
                                  .arg(tally.left())
                                  .arg(Duration::logDescription(clock_.monotonic() - start)));
    if (!task_) // not when the next run has begun
        flag_.end();
    else
        qCDebug(lcModel) << "the next run began as this one ended; its flag stays";
}

QCoro::Task<> RunController::lane()
{
    // Keeps the list alive for the item reference that ItemRun holds across its suspensions.
    const std::shared_ptr<const std::vector<SidecarItem>> held = items_;
    const std::stop_token stop = task_->get_token();
    const std::size_t n = held->size();
    // An item leaves the set in work as the lane's next one enters, so that
    // between two items the set is never seen empty.
    std::optional<std::size_t> ended;
    while (!stop.stop_requested() && next_ < n) {
        // Claimed with no suspension since the check above, so two lanes on the same thread can't
        // take the same item.
        const std::size_t i = next_++;
        const SidecarItem &item = (*held)[i];
        // In a lane's first round nothing has ended and the item is just added. When the lane goes
        // from item 0 to item 2, 0 leaves and 2 enters in one call.
        passInWork(std::exchange(ended, std::nullopt), i);
        blocks_.write(i, QStringLiteral("[%1/%2] %3: %4 files, %5")
                             .arg(i + 1)
                             .arg(n)
                             .arg(pathText(item.path), fileCountText(item.fileCount), byteCountText(item.byteSize)));
        ItemRun run(item,
                    {.statuses = statuses_,
                     .platform = platform_,
                     .clock = clock_,
                     .mode = mode_,
                     .after = choices_.after(mode_),
                     .storeIncompressible = choices_.storeIncompressible,
                     .dropXattrs = choices_.dropXattrs,
                     .stepDelay = stepDelay_,
                     .log = [this, i](const QString &line) { blocks_.write(i, line); }},
                    stop);
        co_await run.process();
        // Still pending means cancelled or locked by another run: such an item is not counted as
        // finished.
        if (!statuses_.of(item.path).is<ItemStatus::Pending>())
            finish(item);
        // The signal goes out for the positions close() returns, not simply for i.
        for (const std::size_t closed : blocks_.close(i))
            emit itemClosed(closed);
        ended = i;
    }
    // The lane's last item has no successor to push it out. A lane that never took an item has
    // nothing to remove.
    if (ended)
        passInWork(ended, std::nullopt);
}

// An ended item stays in inWork_ until its lane moves on; without this filter its bytes would
// count twice, here and in sums_.
std::vector<RunSums::InWork> RunController::unfinishedInWork() const
{
    std::vector<RunSums::InWork> unfinished;
    for (const SidecarItem *item : inWorkItems())
        if (!hasFinished(item->path))
            unfinished.push_back({*item, statuses_.of(item->path)});
    return unfinished;
}

double RunController::progress() const { return sums_.progress(unfinishedInWork()); }

std::int64_t RunController::bytesDone() const { return sums_.bytesDone(unfinishedInWork()); }

// Empty until a run has started. The caller gives the moment, and the time since the start goes in
// as seconds: 90500 ms become 90.5.
std::optional<double> RunController::timeRemaining(const QDateTime &at) const
{
    if (!started_)
        return std::nullopt;
    return RunSums::timeRemaining(double(started_->msecsTo(at)) / 1000.0, progress());
}
