#include "AppModel.h"

#include "ByteCountFormat.h"
#include "Names.h"
#include "Sleep.h"
#include "SourceRemoval.h"
#include "Worker.h"
#include "Cancelled.h"
#include "Leftovers.h"
#include "Unzipper.h"
#include "Zipper.h"
#include "ActivityLog.h"
#include "Duration.h"

#include <QPointer>
#include <qcoro/qcorofuture.h>

#include <atomic>
#include <sys/stat.h>

namespace {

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
    std::atomic<std::int64_t> latest{0};
    std::atomic<bool> queued{false};
};

} // namespace

void AppModel::applyProgress(const Path &url, std::int64_t done)
{
    const auto found = status_.find(url);
    if (found == status_.end())
        return;
    const auto *working = found->second.as<ItemStatus::Working>();
    if (!working || working->done == done)
        return;
    setStatus(url, ItemStatus::working(done));
    touch();
}

Progress AppModel::streamingProgress(const Path &url)
{
    auto slot = std::make_shared<ProgressSlot>();
    QPointer<AppModel> self(this);
    return [slot, self, url](std::int64_t done) {
        slot->latest = done;
        if (slot->queued.exchange(true))
            return;
        QMetaObject::invokeMethod(
            self.data(),
            [slot, self, url] {
                slot->queued = false;
                if (self)
                    self->applyProgress(url, slot->latest);
            },
            Qt::QueuedConnection);
    };
}

QCoro::Task<> AppModel::process(const SidecarItem &item, const std::stop_token &stop)
{
    const Path url = item.url;
    const bool zipping = item.kind == SidecarItem::Kind::folder;
    auto stepStart = monotonic_();
    auto stepDone = [&](const QString &label) {
        const auto now = monotonic_();
        logStep(QStringLiteral("%1 in %2").arg(label, Duration::logDescription(now - stepStart)));
        stepStart = now;
    };
    auto setAndTouch = [&](ItemStatus status) {
        setStatus(url, std::move(status));
        touch();
    };
    const auto *failedBefore = statusOf(url).as<ItemStatus::Failed>();
    const bool removalRetry = failedBefore && failedBefore->removalLeft; // read before any status changes

    const auto removeLeftovers = [item] { return Leftovers::removeStale(item); };
    const std::vector<std::string> removed = (co_await onWorker(removeLeftovers)).take();
    for (const std::string &name : removed)
        logStep(QStringLiteral("Removed %1, left by an interrupted run").arg(QString::fromStdString(name)));
    stepStart = monotonic_();

    AfterZip after = AfterZip::keep;
    try {
        if (zipping) {
            const Path existingZip = url.parent_path() / Names::archive;
            bool checked = false;
            if (removalRetry) {
                setAndTouch(ItemStatus::checking());
                try {
                    const auto checkExisting = [&] { Zipper::check(existingZip, url, stop); };
                    (co_await onWorker(checkExisting)).take();
                    stepDone(QStringLiteral("Existing zip checked"));
                    checked = true;
                } catch (const Cancelled &) {
                    throw;
                } catch (const std::exception &error) {
                    logStep(QStringLiteral("Existing zip failed its check, zipping again: %1").arg(describe(error)));
                }
            }
            if (!checked) {
                setAndTouch(ItemStatus::working(0));
                const auto zipFolder = [&, progress = streamingProgress(url)] { return Zipper::zip(url, progress, stop); };
                const Path zip = (co_await onWorker(zipFolder)).take();
                stepDone(QStringLiteral("Zipped"));
                setAndTouch(ItemStatus::checking());
                if (stepDelay_ > std::chrono::milliseconds::zero() && !co_await sleepFor(stepDelay_, stop))
                    throw Cancelled();
                const auto checkZip = [&] { Zipper::check(zip, url, stop); };
                (co_await onWorker(checkZip)).take();
                stepDone(QStringLiteral("Checked"));
            }
        } else {
            std::error_code ignored;
            const bool restoredBefore = removalRetry && std::filesystem::exists(url.parent_path() / Names::folder, ignored);
            if (!restoredBefore) {
                setAndTouch(ItemStatus::working(0));
                const auto unzipArchive = [&, progress = streamingProgress(url)] {
                    const auto trash = [this](const Path &path) { platform_.moveToTrash(path); };
                    return Unzipper::unzip(url, trash, progress, stop);
                };
                const bool setAside = (co_await onWorker(unzipArchive)).take();
                stepDone(setAside ? QStringLiteral("Unzipped and checked (the folder already there went to the Trash)")
                                  : QStringLiteral("Unzipped and checked"));
            }
        }
        after = afterRun();
        if (after != AfterZip::keep)
            setAndTouch(ItemStatus::removing());
        if (zipping && after != AfterZip::keep) {
            // The folder goes only as it is now: a sync client or the photo
            // editor may have written to it since it was checked.
            const auto recheck = [&] { Zipper::verify(url.parent_path() / Names::archive, url, stop); };
            (co_await onWorker(recheck)).take();
            stepDone(QStringLiteral("Checked again"));
        }
    } catch (const Cancelled &) {
        logStep(QStringLiteral("Stopped by cancel while %1, nothing changed").arg(stepWord(item)));
        setAndTouch(ItemStatus::pending());
        co_return;
    } catch (const std::exception &error) {
        const QString step = stepWord(item);
        logStep(QStringLiteral("FAILED %1 after %2: %3")
                    .arg(step, Duration::logDescription(monotonic_() - stepStart), describe(error)));
        setAndTouch(ItemStatus::failed(describe(error), false));
        co_return;
    }

    try {
        // Not under the run's stop: a removal once begun is finished.
        const auto removal = [url, after, platform = &platform_] { removeSource(url, after, *platform); };
        if (after != AfterZip::keep) // nothing to remove: no trip through a worker and back
            (co_await onWorker(removal)).take();
    } catch (const std::exception &error) {
        const QString message = zipping ? QStringLiteral("Zipped, but couldn't remove the folder: %1")
                                        : QStringLiteral("Unzipped, but couldn't remove the zip: %1");
        setAndTouch(ItemStatus::failed(message.arg(describe(error)), true));
        logStep(QStringLiteral("FAILED removing after %1: %2")
                    .arg(Duration::logDescription(monotonic_() - stepStart), describe(error)));
        co_return;
    }
    if (after != AfterZip::keep)
        stepDone(after == AfterZip::trash ? QStringLiteral("Moved to Trash") : QStringLiteral("Deleted"));
    const std::int64_t size = zipping ? fileSize(url.parent_path() / Names::archive) : item.byteSize;
    setAndTouch(ItemStatus::doneWith(size));
    logStep(QStringLiteral("Done: %1 %2").arg(byteCountText(size), zipping ? QStringLiteral("zip") : QStringLiteral("folder")));
}
