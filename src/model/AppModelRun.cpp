/*
 * Starts a run over a set of items and takes them one after another to the end. run fixes the set,
 * resets the counters, starts the stall watch and queues runLoop, which awaits process for each
 * item and keeps the finished sums. When the loop ends it lets go of what the run held, then moves
 * the phase to finished, logs the totals and announces the end. Observers of a signal may act on
 * the model at once, so the order of these steps matters.
 */
#include "AppModel.h"

#include "ByteCountFormat.h"
#include "PathText.h"
#include "ActivityLog.h"
#include "Duration.h"

void AppModel::run(std::vector<SidecarItem> items)
{
    // A call during a scan or another run does nothing, and neither does one with no items; the
    // code below relies on a first item.
    if (phase_ == Phase::scanning || phase_ == Phase::running || items.empty())
        return;
    runSet_ = std::make_shared<const std::vector<SidecarItem>>(std::move(items));
    // Needs runSet_ in place, and comes before the signal so that observers find the sums of the
    // new set.
    countRunSet();
    emit runSetChanged();
    assign(runFinished_, std::set<Path>(), &AppModel::runFinishedChanged);
    assign(runStarted_, std::optional<QDateTime>(now_()), &AppModel::runStartedChanged);
    assign(phase_, Phase::running, &AppModel::phaseChanged);
    assign(wasCancelled_, false, &AppModel::wasCancelledChanged);
    taskStart_ = monotonic_();

    const bool unzipping = mode_ == Mode::unzip;
    const QString verb = unzipping ? QStringLiteral("Unzipping") : QStringLiteral("Zipping");
    // Held in activity_ until runLoop resets it, so it covers the whole run.
    activity_ = platform_.preventSleep(verb + QStringLiteral(" CaptureOne folders"));

    ActivityLog::shared().log(QStringLiteral("%1 %2 %3, %4, then %5. %6")
                                  .arg(verb)
                                  .arg(runSet_->size())
                                  .arg(unzipping ? QStringLiteral("zips") : QStringLiteral("folders"),
                                       byteCountText(runSums_.bytes), label(afterRun(), mode_).toLower(),
                                       volumeSummary(runSet_->front().url)));
    runFlag_.begin();

    // A stop source that has been stopped can't be used again, so each run gets its own, before
    // logStalls takes its token.
    stallWatch_ = std::stop_source();
    logStalls();
    runTask_ = std::make_shared<std::stop_source>();
    // From the event loop, so that run returns at once; a cancel in the same
    // turn then stops the loop before its first item.
    QMetaObject::invokeMethod(
        this, [this, task = runTask_] {
            // Starts the loop only if its own task is still the current one. The captured pointer
            // keeps that task alive, so a later one can't have the same address.
            if (runTask_ == task)
                runLoop();
        },
        Qt::QueuedConnection);
}

QCoro::Task<> AppModel::runLoop()
{
    // Its own hold: an observer of the finished phase may start the next run.
    const std::shared_ptr<const std::vector<SidecarItem>> held = runSet_;
    const std::vector<SidecarItem> &items = *held;
    const auto start = taskStart_;
    const std::stop_token stop = runTask_->get_token();
    const size_t n = items.size();
    for (size_t i = 0; i < n; ++i) {
        // Looked at between items only; an item already in work handles the stop inside process.
        if (stop.stop_requested())
            break;
        const SidecarItem &item = items[i];
        runSums_.active = i;
        assign(activeItem_, std::optional<Path>(item.url), &AppModel::activeItemChanged);
        ActivityLog::shared().log(QStringLiteral("[%1/%2] %3: %4 files, %5")
                                      .arg(i + 1)
                                      .arg(n)
                                      .arg(pathText(item.url), fileCountText(item.fileCount),
                                           byteCountText(item.byteSize)));
        co_await process(item, stop);
        // Pending here means that the item was cancelled or its folder was locked by another run.
        // It stays out of the finished sums.
        if (!statusOf(item.url).is<ItemStatus::Pending>()) {
            // Set and sums change together with no wait between them, and the signal follows, so
            // observers don't see one without the other.
            runFinished_.insert(item.url);
            countFinished(item);
            emit runFinishedChanged();
        }
    }

    // The watch, the active item, the task and the hold on the system all end before the phase
    // changes, since an observer of that change may begin a run that sets them anew.
    stallWatch_.request_stop();
    runSums_.active.reset();
    assign(activeItem_, std::optional<Path>(), &AppModel::activeItemChanged);
    runTask_.reset();
    activity_.reset();
    const auto took = monotonic_() - start;
    assign(elapsed_, std::optional<std::chrono::nanoseconds>(took), &AppModel::elapsedChanged);
    // Read before the phase changes: its observers may switch the mode or
    // start the next run.
    const bool cancelled = wasCancelled_;
    const bool unzipping = mode_ == Mode::unzip;
    const bool anyFailed = !failed().empty();
    assign(phase_, Phase::finished, &AppModel::phaseChanged);

    size_t done = 0, failures = 0;
    // Counted from the set held by this loop, as runSet_ may already belong to the next run. Of 10
    // items with 7 done and 1 failed, 10 - 7 - 1 = 2 are logged as left.
    for (const SidecarItem &item : items) {
        const ItemStatus status = statusOf(item.url);
        done += status.is<ItemStatus::Done>();
        failures += status.is<ItemStatus::Failed>();
    }
    ActivityLog::shared().log(QStringLiteral("%1: %2 %3, %4 failed, %5 left, in %6")
                                  .arg(cancelled ? QStringLiteral("Cancelled") : QStringLiteral("Finished"))
                                  .arg(done)
                                  .arg(unzipping ? QStringLiteral("unzipped") : QStringLiteral("zipped"))
                                  .arg(failures)
                                  .arg(n - done - failures)
                                  .arg(Duration::logDescription(monotonic_() - start)));
    if (phase_ == Phase::finished) // not when the next run has begun
        runFlag_.end();
    announceFinished(cancelled, anyFailed);
}

void AppModel::announceFinished(bool cancelled, bool anyFailed)
{
    // After a cancel the user is already at hand, so there is no sound and no call for attention.
    if (!announces_ || cancelled)
        return;
    platform_.playSound(anyFailed ? SystemSound::basso : SystemSound::glass);
    if (attentionRequest_)
        attentionRequest_();
}
