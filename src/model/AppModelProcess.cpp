/*
 * Carries one item through a run: lock its parent folder, clear leftovers, make and check the zip
 * or the unzipped folder, then remove the source if the run asks for it. The process coroutine
 * sends the slow file work to workers through onWorker and sets statuses itself between the waits.
 * streamingProgress gives a worker a callback whose counts come back through applyProgress on the
 * model's thread. A cancel or failure while making, checking or removing ends as an item status
 * and a log line. The source goes last, and only after the result has passed its check.
 */
#include "AppModel.h"

#include "ByteCountFormat.h"
#include "Names.h"
#include "Sleep.h"
#include "SourceRemoval.h"
#include "Worker.h"
#include "Cancelled.h"
#include "FolderRecord.h"
#include "Incompressible.h"
#include "ItemLock.h"
#include "Leftovers.h"
#include "OutgoingFolder.h"
#include "PendingZip.h"
#include "Unzipper.h"
#include "Zipper.h"
#include "ActivityLog.h"
#include "Duration.h"

#include <QPointer>
#include <qcoro/qcorofuture.h>

#include <atomic>
#include <sys/stat.h>

namespace {

// The indent sets an item's steps under the heading line that runLoop writes for it.
void logStep(const QString &text) { ActivityLog::shared().log(QStringLiteral("  ") + text); }

QString describe(const std::exception &error) { return QString::fromStdString(error.what()); }

// The size of the new zip, read from the disk; 0 when it cannot be read.
std::int64_t fileSize(const std::filesystem::path &path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 ? std::int64_t(info.st_size) : 0;
}

// Only the newest count matters: a report that arrives before the previous
// one was applied replaces it, so a burst costs one change on the main thread.
struct ProgressSlot {
    // Both fields are shared between the reporting thread and the model's thread, hence atomic.
    std::atomic<std::int64_t> latest{0};
    // True from the moment an update is posted until it starts to run; meanwhile no second one is
    // posted.
    std::atomic<bool> queued{false};
};

} // namespace

// A queued count can arrive late. If the item has moved on to Checking or has no status any more,
// the count is dropped, so it can't turn the status back to Working.
void AppModel::applyProgress(const Path &url, std::int64_t done)
{
    const auto found = status_.find(url);
    if (found == status_.end())
        return;
    const auto *working = found->second.as<ItemStatus::Working>();
    // A repeated count is no progress: it returns before touch.
    if (!working || working->done == done)
        return;
    setStatus(url, ItemStatus::working(done));
    touch();
}

Progress AppModel::streamingProgress(const Path &url)
{
    // Owned jointly by the callback and the updates it has queued, so the slot outlives whichever
    // of them goes first.
    auto slot = std::make_shared<ProgressSlot>();
    QPointer<AppModel> self(this);
    return [slot, self, url](std::int64_t done) {
        // The count is stored before the flag is tested, so an update already queued will pick it
        // up. Reports of 5, 6 and 7 made before the main thread gets round to them post one
        // update, which applies 7.
        slot->latest = done;
        if (slot->queued.exchange(true))
            return;
        QMetaObject::invokeMethod(
            self.data(),
            [slot, self, url] {
                // Cleared before latest is read. The other way round, a count stored just after
                // the read would find the flag still set, post nothing and be lost if it was the
                // last.
                slot->queued = false;
                if (self)
                    self->applyProgress(url, slot->latest);
            },
            Qt::QueuedConnection);
    };
}

// Leaves the item Done, Failed or Pending, and runLoop counts all but Pending as finished. Both
// parameters are references used after suspensions, so the caller must keep them alive until the
// coroutine ends; runLoop does so in its own frame.
QCoro::Task<> AppModel::process(const SidecarItem &item, const std::stop_token &stop)
{
    const Path url = item.url;
    const bool zipping = item.kind == SidecarItem::Kind::folder;
    auto stepStart = monotonic_();
    // Logs the time since the last mark and sets a new one, so each figure covers one step. The
    // figure for "Checked" includes the optional stepDelay_ wait.
    auto stepDone = [&](const QString &label) {
        const auto now = monotonic_();
        logStep(QStringLiteral("%1 in %2").arg(label, Duration::logDescription(now - stepStart)));
        stepStart = now;
    };
    auto setAndTouch = [&](ItemStatus status) {
        setStatus(url, std::move(status));
        touch();
    };
    // The log line comes before the status change because stepWord reads the current status: once
    // Failed is set, it would say "starting" instead of the step that failed.
    const auto fail = [&](const std::exception &error) {
        logStep(QStringLiteral("FAILED %1 after %2: %3")
                    .arg(stepWord(item), Duration::logDescription(monotonic_() - stepStart), describe(error)));
        setAndTouch(ItemStatus::failed(describe(error), false));
    };
    // With removalLeft set, an earlier run made a good result and failed only at removing the
    // source, so that result may be checked instead of made again.
    const auto *failedBefore = statusOf(url).as<ItemStatus::Failed>();
    const bool removalRetry = failedBefore && failedBefore->removalLeft; // read before any status changes

    // The lock is held to the end of the item, through every step and wait
    // below; taken, as the leftovers are dealt with, off the main thread.
    struct Start {
        std::shared_ptr<const ItemLock> lock;
        std::vector<Leftovers::Leftover> leftovers;
    };
    const auto lockAndTidy = [item] {
        // The lock is on the parent folder, where the source and its result both live.
        auto lock = std::make_shared<const ItemLock>(item.url.parent_path());
        // Leftovers are touched only with the lock held; without it they may be the working files
        // of the run that has it.
        return Start{lock, lock->held() ? Leftovers::removeStale(item) : std::vector<Leftovers::Leftover>{}};
    };
    const Start start = (co_await onWorker(lockAndTidy)).take();
    // Back to Pending, not Failed: runLoop then leaves the item out of the finished ones and its
    // summary counts it as left.
    if (!start.lock->held()) {
        logStep(QStringLiteral("Skipped: another run is working on this folder"));
        setAndTouch(ItemStatus::pending());
        co_return;
    }
    // An empty fate means the leftover was removed; otherwise the fate says what became of it.
    for (const Leftovers::Leftover &leftover : start.leftovers) {
        const QString name = QString::fromStdString(leftover.name);
        logStep(leftover.fate.empty()
                    ? QStringLiteral("Removed %1, left by an interrupted run").arg(name)
                    : QStringLiteral("Found %1, left by an interrupted run: %2")
                          .arg(name, QString::fromStdString(leftover.fate)));
    }
    // Starts the clock again, so the first step isn't charged for the lock and the tidying.
    stepStart = monotonic_();

    const Path zipPath = url.parent_path() / Names::archive;
    // Called on the worker, so it captures the platform's address and not the model.
    const auto trash = [platform = &platform_](const Path &path) { platform->moveToTrash(path); };
    AfterZip after = AfterZip::keep;
    // What the source's removal compares with: the zip as checked or vetted,
    // and in zip mode the folder as it was before it was zipped.
    FileIdentity zipIdentity;
    FolderRecord record;
    try {
        if (zipping) {
            bool checked = false;
            if (removalRetry) {
                setAndTouch(ItemStatus::checking());
                try {
                    const auto checkExisting = [&] {
                        // The record and the zip's identity are both taken before the check. A
                        // change to either during or after the check then differs from what was
                        // noted, and the comparison before removal can find it.
                        record = FolderRecord::take(url, stop);
                        const std::optional<FileIdentity> identity = FileIdentity::of(zipPath);
                        Zipper::check(zipPath, url, stop);
                        return identity.value_or(FileIdentity{});
                    };
                    zipIdentity = (co_await onWorker(checkExisting)).take();
                    stepDone(QStringLiteral("Existing zip checked"));
                    checked = true;
                } catch (const Cancelled &) {
                    // Passed on to the outer handler; treated as a failed check, a cancel would
                    // start the zipping.
                    throw;
                } catch (const std::exception &error) {
                    // Not a failure of the item: checked stays false, and the block below zips
                    // afresh and takes a new record.
                    logStep(QStringLiteral("Existing zip failed its check, zipping again: %1").arg(describe(error)));
                }
            }
            if (!checked) {
                setAndTouch(ItemStatus::working(0));
                std::vector<std::string> stored;
                // The progress callback and the setting are read here, on the model's thread, as
                // the captures are made. The worker fills record and stored by reference, and they
                // are read only after the wait.
                const auto zipFolder = [&, progress = streamingProgress(url), sample = storeIncompressible_] {
                    // Taken before zipping, so a file added or changed while the zip is written
                    // doesn't match the record.
                    record = FolderRecord::take(url, stop);
                    if (sample)
                        stored = Incompressible::extensions(url, stop);
                    return std::make_shared<PendingZip>(Zipper::zip(url, progress, stop, stored));
                };
                std::shared_ptr<PendingZip> pending = (co_await onWorker(zipFolder)).take();
                stepDone(QStringLiteral("Zipped"));
                if (!stored.empty()) {
                    QStringList endings;
                    for (const std::string &ending : stored)
                        endings << QString::fromStdString(ending);
                    logStep(QStringLiteral("Stored without compressing: %1").arg(endings.join(QStringLiteral(", "))));
                }
                setAndTouch(ItemStatus::checking());
                // A zero delay skips the sleep; a sleep cut short by the stop returns false and
                // becomes a cancel.
                if (stepDelay_ > std::chrono::milliseconds::zero() && !co_await sleepFor(stepDelay_, stop))
                    throw Cancelled();
                // Only a proven zip takes the name; one that fails goes here, on the worker.
                const auto checkZip = [&, pending = std::move(pending)]() mutable {
                    const std::shared_ptr<PendingZip> held = std::exchange(pending, {});
                    Zipper::check(held->zip(), url, stop);
                    return Zipper::install(*held, url, trash);
                };
                const Zipper::Installed installed = (co_await onWorker(checkZip)).take();
                zipIdentity = installed.zip;
                stepDone(!installed.replaced ? QStringLiteral("Checked")
                         : installed.olderKeptAs
                             ? QStringLiteral("Checked (the zip already there was kept as %1)")
                                   .arg(QString::fromStdString(installed.olderKeptAs->filename().native()))
                             : QStringLiteral("Checked (the zip already there went to the Trash)"));
            }
        } else {
            std::error_code ignored;
            // An error while looking counts as no folder, so the item is unzipped again.
            const bool restoredBefore = removalRetry && std::filesystem::exists(url.parent_path() / Names::folder, ignored);
            if (restoredBefore) {
                // The folder is already there, so the zip is only vetted for its identity. No step
                // is logged here; the time goes into the removal's figure.
                const auto vetExisting = [url] { return Unzipper::vetted(url); };
                zipIdentity = (co_await onWorker(vetExisting)).take();
            } else {
                setAndTouch(ItemStatus::working(0));
                const auto unzipArchive = [&, progress = streamingProgress(url)] {
                    return Unzipper::unzip(url, trash, progress, stop);
                };
                const Unzipper::Result unzipped = (co_await onWorker(unzipArchive)).take();
                zipIdentity = unzipped.zip;
                stepDone(unzipped.setAside
                             ? QStringLiteral("Unzipped and checked (the folder already there went to the Trash)")
                             : QStringLiteral("Unzipped and checked"));
            }
        }
        // Asked once and kept, so the removal, its label and its log lines follow the same answer.
        after = afterRun();
        if (after != AfterZip::keep)
            setAndTouch(ItemStatus::removing());
    } catch (const Cancelled &) {
        // Logged while the status still names the step that was stopped, then set to Pending so
        // that the item counts as left.
        logStep(QStringLiteral("Stopped by cancel while %1, nothing changed").arg(stepWord(item)));
        setAndTouch(ItemStatus::pending());
        co_return;
    } catch (const std::exception &error) {
        fail(error);
        co_return;
    }

    // Not under the run's stop from here: a removal once begun is finished.
    const QString removedLabel = after == AfterZip::trash ? QStringLiteral("Moved to Trash") : QStringLiteral("Deleted");
    try {
        if (zipping && after != AfterZip::keep) {
            // The folder leaves its path in one step before it is checked
            // again: a file the photo editor or a sync client saves to that
            // path afterwards makes a new folder there, which stays.
            const auto take = [url, after, platform = &platform_] { return takeFolder(url, after, *platform); };
            const OutgoingFolder outgoing = (co_await onWorker(take)).take();
            // For the Trash, taking the folder was already the move, so it is logged now. For
            // deletion, the label waits until remove has run.
            if (after == AfterZip::trash)
                stepDone(removedLabel);
            try {
                const auto recheck = [&] { outgoing.check(zipPath, zipIdentity, record); };
                (co_await onWorker(recheck)).take();
            } catch (const Zipper::Failure &error) {
                // A failed comparison is reported in its own words and remove isn't called. Other
                // exceptions reach the outer handler, which says that the folder couldn't be
                // removed.
                fail(error);
                co_return;
            }
            stepDone(QStringLiteral("Checked again"));
            const auto removal = [&] { outgoing.remove(); };
            (co_await onWorker(removal)).take();
            if (after == AfterZip::delete_)
                stepDone(removedLabel);
        } else if (after != AfterZip::keep) { // nothing to remove: no trip through a worker and back
            // The identity goes along so that another zip saved at this path since the check can
            // be told from the one unzipped.
            const auto removal = [url, zipIdentity, after, platform = &platform_] {
                removeZip(url, zipIdentity, after, *platform);
            };
            (co_await onWorker(removal)).take();
            stepDone(removedLabel);
        }
    } catch (const std::exception &error) {
        const QString message = zipping ? QStringLiteral("Zipped, but couldn't remove the folder: %1")
                                        : QStringLiteral("Unzipped, but couldn't remove the zip: %1");
        // The result stands and only the source is left over. The true marks that, and the next
        // process of this item reads it as removalRetry.
        setAndTouch(ItemStatus::failed(message.arg(describe(error)), true));
        logStep(QStringLiteral("FAILED removing after %1: %2")
                    .arg(Duration::logDescription(monotonic_() - stepStart), describe(error)));
        co_return;
    }
    // The new zip is measured on the disk; when unzipping, the zip may be gone by now, so its size
    // comes from the item.
    const std::int64_t size = zipping ? fileSize(zipPath) : item.byteSize;
    setAndTouch(ItemStatus::doneWith(size));
    logStep(QStringLiteral("Done: %1 %2").arg(byteCountText(size), zipping ? QStringLiteral("zip") : QStringLiteral("folder")));
}
