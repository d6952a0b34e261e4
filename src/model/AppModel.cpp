/*
 * Moves the model between idle, scanning, ready, running and finished, and refuses a new scan or
 * run while one is under way. Opening a path stores it as the root and starts a scan, whose work
 * is done on a worker and whose result fills scanned_ and passedOver_ back in the model. The
 * lists, totals and tallies are filtered from those two by the current mode and the item statuses.
 * A run is handed to runner_, and its ending signal brings the phase to finished. The pointer in
 * scanTask_ tells the current scan from one cancelled or replaced, so it must be compared before a
 * scan touches the model.
 */
#include "model/AppModel.h"

#include "core/ModeWords.h"
#include "core/Names.h"
#include "core/Saturating.h"
#include "engine/Scanner.h"
#include "model/ByteCountFormat.h"
#include "model/ModelLogging.h"
#include "model/PathText.h"
#include "support/ActivityLog.h"
#include "support/Duration.h"
#include "support/Worker.h"

#include <QPointer>
#include <QThread>
#include <qcoro/qcorofuture.h>

#include <algorithm>
#include <cstring>

#include <sys/stat.h>

AppModel::AppModel(PlatformServices &platform, const Clock &clock, QObject *parent)
    : QObject(parent), platform_(platform), clock_(clock), statuses_(clock), runner_(statuses_, platform, clock),
      preferences_(RunChoices::stored(platform.settings()))
{
    connect(&statuses_, &ItemStatuses::changed, this, &AppModel::statusChanged);
    connect(&statuses_, &ItemStatuses::reset, this, &AppModel::statusReset);
    connect(&statuses_, &ItemStatuses::lastActivityChanged, this, &AppModel::lastActivityChanged);
    connect(&runner_, &RunController::ending, this, &AppModel::runEnding);
    // The walk counts on its own threads; the count is read here, a few times a second.
    scanProgressPoll_.setInterval(200);
    connect(&scanProgressPoll_, &QTimer::timeout, this, &AppModel::takeScanProgress);
}

AppModel::~AppModel()
{
    // The scan ends without looking at the model again.
    if (scanTask_)
        scanTask_->request_stop();
}

void AppModel::setMode(Mode mode)
{
    const Mode old = mode_;
    assign(mode_, mode, &AppModel::modeChanged);
    // A scan keeps both folders and zips, so in the ready phase a new mode only changes what
    // items() picks. After a run the disk may no longer match the scan, so it is taken again.
    if (old != mode && phase_ == Phase::finished) {
        qCDebug(lcModel) << "mode switched after a run: scanning again";
        rescan();
    }
}

void AppModel::setAfterZip(AfterAction after) { choose(&RunChoices::afterZip, after, &AppModel::afterZipChanged); }

void AppModel::setAfterUnzip(AfterAction after)
{
    choose(&RunChoices::afterUnzip, after, &AppModel::afterUnzipChanged);
}

void AppModel::setStoreIncompressible(bool store)
{
    choose(&RunChoices::storeIncompressible, store, &AppModel::storeIncompressibleChanged);
}

void AppModel::setDropXattrs(bool drop) { choose(&RunChoices::dropXattrs, drop, &AppModel::dropXattrsChanged); }

void AppModel::setJobs(JobCount jobs) { choose(&RunChoices::jobs, jobs, &AppModel::jobsChanged); }

void AppModel::setAfterRun(AfterAction after)
{
    // Check mode falls to the zip choice, as zip mode does.
    if (mode_ == Mode::unzip)
        setAfterUnzip(after);
    else
        setAfterZip(after);
}

// A run started with other choices than the window's, as the command line's
// are, tells its own.
AfterAction AppModel::afterRun() const
{
    return (phase_ == Phase::running ? runner_.choices() : preferences_).after(mode_);
}

void AppModel::setAnnounces(bool announces) { assign(announces_, announces, &AppModel::announcesChanged); }

std::vector<SidecarItem> AppModel::items() const
{
    const auto kind = ModeWords::of(mode_).takes;
    std::vector<SidecarItem> result;
    for (const SidecarItem &item : scanned_)
        if (item.kind == kind)
            result.push_back(item);
    return result;
}

std::vector<SidecarItem> AppModel::remaining() const
{
    std::vector<SidecarItem> result;
    for (const SidecarItem &item : items())
        if (!statusOf(item.path).is<ItemStatus::Done>())
            result.push_back(item);
    return result;
}

std::vector<SidecarItem> AppModel::failed() const
{
    std::vector<SidecarItem> result;
    for (const SidecarItem &item : items())
        if (statusOf(item.path).is<ItemStatus::Failed>())
            result.push_back(item);
    return result;
}

RunTally AppModel::tally() const { return RunTally::of(items(), statuses_); }

std::int64_t AppModel::totalBytes() const
{
    std::int64_t total = 0;
    for (const SidecarItem &item : items())
        total = saturatingAdd(total, item.byteSize);
    return total;
}

std::int64_t AppModel::unreadableCount() const
{
    return std::count_if(passedOver_.begin(), passedOver_.end(), [](const Scanner::PassedOver &passed) {
        return passed.why == Scanner::PassedOver::Why::unreadable;
    });
}

std::optional<int> AppModel::rootError() const
{
    // Matches by exact path, so root_ must stay the very path that was given to the scanner.
    for (const Scanner::PassedOver &passed : passedOver_)
        if (root_ && passed.path == *root_ && passed.why == Scanner::PassedOver::Why::unreadable)
            return passed.error;
    return std::nullopt;
}

// Anything the file system can't answer for counts as neither.
AppModel::Opening AppModel::opening(const Path &path)
{
    // The name decides before the disk is asked, so even a path that doesn't exist counts as a zip
    // here. For other paths stat follows links, and a link to a folder counts as a folder.
    if (path.filename() == Names::archive)
        return Opening::zip;
    struct stat status;
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) ? Opening::folder : Opening::neither;
}

void AppModel::open(const Path &given)
{
    if (phase_ == Phase::scanning || phase_ == Phase::running)
        return;
    // "2023/Wedding/" from tab completion names the same folder as "2023/Wedding".
    Path path = given.lexically_normal();
    // Normalizing keeps a trailing slash, which leaves the filename empty: "2023/Wedding/" becomes
    // "2023/Wedding" through its parent. "/" has no relative part and stays as it is.
    if (!path.has_filename() && path.has_relative_path())
        path = path.parent_path();
    assign(root_, std::optional<Path>(path), &AppModel::rootChanged);
    if (opening(path) == Opening::zip) {
        qCDebug(lcModel) << "a zip was opened; unzip mode";
        setMode(Mode::unzip);
    }
    // When setMode has already begun a scan, because a run had finished, the phase is scanning and
    // this call returns at once.
    rescan();
}

void AppModel::rescan()
{
    if (!root_ || phase_ == Phase::scanning || phase_ == Phase::running)
        return;
    assign(phase_, Phase::scanning, &AppModel::phaseChanged);
    scanned_.clear();
    passedOver_.clear();
    emit scannedChanged();
    statuses_.clear();
    runner_.clear();
    ActivityLog::shared().log(QStringLiteral("Scanning %1").arg(pathText(*root_)));
    // A fresh pointer for each scan: it carries the stop request and also serves as the scan's
    // identity.
    scanTask_ = std::make_shared<std::stop_source>();
    scanStart_ = clock_.monotonic();
    scanProgress_ = std::make_shared<Scanner::Progress>();
    assign(foldersLookedIn_, std::int64_t(0), &AppModel::foldersLookedInChanged);
    scanProgressPoll_.start();
    // From the event loop, so that rescan returns before any work is done; a
    // cancel in the meantime leaves the scan unstarted.
    QMetaObject::invokeMethod(
        this,
        [this, scan = scanTask_] {
            // Cancel empties scanTask_ and a later rescan replaces it; either way the captured
            // pointer no longer matches and this call does nothing.
            if (scanTask_ == scan)
                scanTask();
        },
        Qt::QueuedConnection);
}

QCoro::Task<> AppModel::scanTask()
{
    const std::shared_ptr<std::stop_source> scan = scanTask_;
    const Path root = *root_;
    const auto start = scanStart_;
    const std::stop_token stop = scan->get_token();
    // Captures copies and shared pointers, never the model, since the worker may still be walking
    // after the model is destroyed.
    const auto job = [root, stop, progress = scanProgress_] {
        std::vector<Scanner::PassedOver> passedOver;
        std::vector<SidecarItem> items = Scanner::scan(root, stop, &passedOver, progress.get());
        return std::pair(std::move(items), std::move(passedOver));
    };
    const QPointer<AppModel> self(this);
    auto found = (co_await onWorker(job)).take();
    // self comes first: with the model gone, reading scanTask_ would touch freed memory.
    if (!self || scanTask_ != scan) {
        qCDebug(lcModel) << "a scan's result dropped: cancelled, superseded, or its model gone";
        co_return;
    }
    scanTask_.reset();
    // One last reading, since the poll's latest may be up to 200 ms old and miss the final
    // folders.
    takeScanProgress();
    scanProgressPoll_.stop();
    scanned_ = std::move(found.first);
    passedOver_ = std::move(found.second);
    // The phase is still scanning here, so a run asked for by an observer of this signal is
    // refused.
    emit scannedChanged();

    // Logged before the phase is announced: an observer of ready may start a run.
    std::int64_t folders = 0, files = 0, bytes = 0, zips = 0;
    for (const SidecarItem &item : scanned_) {
        if (item.kind == SidecarItem::Kind::folder) {
            ++folders;
            files += item.fileCount;
            bytes = saturatingAdd(bytes, item.byteSize);
        } else {
            ++zips;
        }
    }
    for (const Scanner::PassedOver &passed : passedOver_)
        if (passed.why == Scanner::PassedOver::Why::unreadable)
            ActivityLog::shared().log(
                QStringLiteral("Couldn't read %1: %2")
                    .arg(pathText(passed.path), QString::fromLocal8Bit(std::strerror(passed.error))));
    ActivityLog::shared().log(
        QStringLiteral("Found %1 CaptureOne folders (%2 files, %3) and %4 CaptureOne.zip files in %5")
            .arg(folders)
            .arg(fileCountText(files), byteCountText(bytes))
            .arg(zips)
            .arg(Duration::logDescription(clock_.monotonic() - start)));
    assign(phase_, Phase::ready, &AppModel::phaseChanged);
    // Emptied as it is read, so the check runs after this scan only. If an observer of ready has
    // already started a run, run() returns at its guard and the check is dropped.
    if (const std::optional<RunChoices> check = std::exchange(checkAfterScan_, std::nullopt))
        run(items(), *check);
}

void AppModel::takeScanProgress()
{
    // Relaxed order is enough for a count that is only displayed; the results themselves arrive
    // through the awaited worker.
    if (scanProgress_)
        assign(foldersLookedIn_, scanProgress_->folders.load(std::memory_order_relaxed),
               &AppModel::foldersLookedInChanged);
}

void AppModel::cancel()
{
    if (phase_ == Phase::running) {
        // The phase stays running until the runner signals its ending.
        runner_.cancel();
    } else if (phase_ == Phase::scanning) {
        ActivityLog::shared().log(QStringLiteral("Scan cancelled"));
        checkAfterScan_.reset();
        if (scanTask_)
            scanTask_->request_stop();
        // Letting go of the pointer is what makes scanTask drop a result that still arrives. With
        // the root cleared below, rescan does nothing until a path is opened.
        scanTask_.reset();
        scanProgressPoll_.stop();
        assign(root_, std::optional<Path>(), &AppModel::rootChanged);
        assign(phase_, Phase::idle, &AppModel::phaseChanged);
    }
}

void AppModel::run(std::vector<SidecarItem> items, const RunChoices &choices)
{
    if (phase_ == Phase::scanning || phase_ == Phase::running || items.empty())
        return;
    // The first item's volume stands for the whole set. It is read before the items are moved into
    // the runner, and after the guard has ruled out an empty list.
    const std::optional<VolumeInfo> volume = platform_.volumeInfo(items.front().path);
    const int jobs = choices.jobs.resolve(QThread::idealThreadCount(), volume ? volume->isRotational : std::nullopt);
    runner_.start(std::move(items), mode_, choices, jobs, volumeSummary(volume));
    // Announced after start, so that observers calling afterRun() read this run's choices from the
    // runner.
    assign(phase_, Phase::running, &AppModel::phaseChanged);
}

void AppModel::checkZips(const RunChoices &choices)
{
    if (!root_ || phase_ == Phase::scanning || phase_ == Phase::running)
        return;
    setMode(Mode::check);
    // setMode starts a scan only when it leaves another mode after a finished run. That scan's
    // work waits for the event loop, so the choices are stored in time for its end. Otherwise the
    // items already found are checked right away.
    if (phase_ == Phase::scanning)
        checkAfterScan_ = choices;
    else
        run(items(), choices);
}

void AppModel::runEnding(bool cancelled)
{
    // Read before the phase changes: its observers may switch the mode or
    // start the next run.
    const bool anyFailed = tally().failed > 0;
    assign(phase_, Phase::finished, &AppModel::phaseChanged);
    // A cancelled run still reaches finished, but without sound or request.
    if (!announces_ || cancelled)
        return;
    platform_.playSound(anyFailed ? SystemSound::basso : SystemSound::glass);
    // Calling an empty std::function would throw, and none is set until setAttentionRequest is
    // called.
    if (attentionRequest_)
        attentionRequest_();
}
