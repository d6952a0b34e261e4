#include "AppModel.h"

#include "ActivityLog.h"
#include "ByteCountFormat.h"
#include "Duration.h"
#include "Names.h"
#include "PathText.h"
#include "Saturating.h"
#include "Scanner.h"
#include "Settings.h"
#include "Worker.h"

#include <QPointer>
#include <qcoro/qcorofuture.h>

#include <algorithm>
#include <cstring>

namespace {

const QString afterZipKey = QStringLiteral("afterZip");
const QString afterUnzipKey = QStringLiteral("afterUnzip");
const QString storeIncompressibleKey = QStringLiteral("storeIncompressible");

} // namespace

AppModel::AppModel(Settings &settings, PlatformServices &platform, QObject *parent)
    : QObject(parent), settings_(settings), runFlag_(settings), platform_(platform), lastActivity_(now_()),
      afterZip_(storedAfterZip(settings)), afterUnzip_(storedAfterUnzip(settings)),
      storeIncompressible_(settings.boolean(storeIncompressibleKey).value_or(false))
{
}

AfterZip AppModel::storedAfterZip(const Settings &settings)
{
    const QString stored = settings.text(afterZipKey).value_or(QString());
    return stored == u"trash" ? AfterZip::trash : stored == u"keep" ? AfterZip::keep : AfterZip::delete_;
}

AfterZip AppModel::storedAfterUnzip(const Settings &settings)
{
    const QString stored = settings.text(afterUnzipKey).value_or(QString());
    return stored == u"delete" ? AfterZip::delete_ : stored == u"keep" ? AfterZip::keep : AfterZip::trash;
}

AppModel::~AppModel()
{
    // The tasks end without looking at the model again.
    stallWatch_.request_stop();
    if (scanTask_)
        scanTask_->request_stop();
}

const ItemStatus &AppModel::statusOf(const Path &url) const
{
    static const ItemStatus untouched = ItemStatus::pending();
    const auto found = status_.find(url);
    return found == status_.end() ? untouched : found->second;
}

void AppModel::setStatus(const Path &url, ItemStatus status)
{
    status_[url] = std::move(status);
    emit statusChanged(url);
}

void AppModel::touch() { assign(lastActivity_, now_(), &AppModel::lastActivityChanged); }

void AppModel::setMode(Mode mode)
{
    const Mode old = mode_;
    assign(mode_, mode, &AppModel::modeChanged);
    if (old != mode && phase_ == Phase::finished)
        rescan();
}

void AppModel::setAfterZip(AfterZip after)
{
    assign(afterZip_, after, &AppModel::afterZipChanged);
    settings_.setText(afterZipKey, ::rawValue(after));
}

void AppModel::setAfterUnzip(AfterZip after)
{
    assign(afterUnzip_, after, &AppModel::afterUnzipChanged);
    settings_.setText(afterUnzipKey, ::rawValue(after));
}

void AppModel::setStoreIncompressible(bool store)
{
    assign(storeIncompressible_, store, &AppModel::storeIncompressibleChanged);
    settings_.setBoolean(storeIncompressibleKey, store);
}

void AppModel::setAfterRun(AfterZip after)
{
    if (mode_ == Mode::unzip)
        setAfterUnzip(after);
    else
        setAfterZip(after);
}

AfterZip AppModel::afterRun() const { return mode_ == Mode::unzip ? afterUnzip_ : afterZip_; }

void AppModel::setAnnounces(bool announces) { assign(announces_, announces, &AppModel::announcesChanged); }

void AppModel::setStepDelay(std::chrono::milliseconds delay)
{
    assign(stepDelay_, delay, &AppModel::stepDelayChanged);
}

std::vector<SidecarItem> AppModel::items() const
{
    const auto kind = mode_ == Mode::unzip ? SidecarItem::Kind::archive : SidecarItem::Kind::folder;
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
        if (!statusOf(item.url).is<ItemStatus::Done>())
            result.push_back(item);
    return result;
}

std::vector<SidecarItem> AppModel::failed() const
{
    std::vector<SidecarItem> result;
    for (const SidecarItem &item : items())
        if (statusOf(item.url).is<ItemStatus::Failed>())
            result.push_back(item);
    return result;
}

std::int64_t AppModel::totalBytes() const
{
    std::int64_t total = 0;
    for (const SidecarItem &item : items())
        total = saturatingAdd(total, item.byteSize);
    return total;
}

std::int64_t AppModel::unreadableCount() const
{
    return std::count_if(passedOver_.begin(), passedOver_.end(),
                         [](const Scanner::PassedOver &passed) { return passed.why == Scanner::PassedOver::Why::unreadable; });
}

const SidecarItem *AppModel::scannedItem(const Path &url) const
{
    for (const SidecarItem &item : scanned_)
        if (item.url == url)
            return &item;
    return nullptr;
}

void AppModel::open(const Path &given)
{
    if (phase_ == Phase::scanning || phase_ == Phase::running)
        return;
    // "2023/Wedding/" from tab completion names the same folder as "2023/Wedding".
    Path url = given.lexically_normal();
    if (!url.has_filename() && url.has_relative_path())
        url = url.parent_path();
    assign(root_, std::optional<Path>(url), &AppModel::rootChanged);
    if (url.filename() == Names::archive)
        setMode(Mode::unzip);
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
    assign(status_, StatusMap(), &AppModel::statusReset);
    runSet_ = std::make_shared<const std::vector<SidecarItem>>();
    countRunSet();
    emit runSetChanged();
    assign(runFinished_, std::set<Path>(), &AppModel::runFinishedChanged);
    assign(elapsed_, std::optional<std::chrono::nanoseconds>(), &AppModel::elapsedChanged);
    assign(wasCancelled_, false, &AppModel::wasCancelledChanged);
    ActivityLog::shared().log(QStringLiteral("Scanning %1").arg(pathText(*root_)));
    scanTask_ = std::make_shared<std::stop_source>();
    taskStart_ = monotonic_();
    // From the event loop, so that rescan returns before any work is done; a
    // cancel in the meantime leaves the scan unstarted.
    QMetaObject::invokeMethod(
        this, [this, scan = scanTask_] {
            if (scanTask_ == scan)
                scanTask();
        },
        Qt::QueuedConnection);
}

QCoro::Task<> AppModel::scanTask()
{
    const std::shared_ptr<std::stop_source> scan = scanTask_;
    const Path root = *root_;
    const auto start = taskStart_;
    const std::stop_token stop = scan->get_token();
    const auto job = [root, stop] {
        std::vector<Scanner::PassedOver> passedOver;
        std::vector<SidecarItem> items = Scanner::scan(root, stop, &passedOver);
        return std::pair(std::move(items), std::move(passedOver));
    };
    const QPointer<AppModel> self(this);
    auto found = (co_await onWorker(job)).take();
    if (!self || scanTask_ != scan)
        co_return; // the model is gone, or the scan was cancelled or superseded
    scanTask_.reset();
    scanned_ = std::move(found.first);
    passedOver_ = std::move(found.second);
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
            ActivityLog::shared().log(QStringLiteral("Couldn't read %1: %2")
                                          .arg(pathText(passed.path), QString::fromLocal8Bit(std::strerror(passed.error))));
    ActivityLog::shared().log(QStringLiteral("Found %1 CaptureOne folders (%2 files, %3) and %4 CaptureOne.zip files in %5")
                                  .arg(folders)
                                  .arg(fileCountText(files), byteCountText(bytes))
                                  .arg(zips)
                                  .arg(Duration::logDescription(monotonic_() - start)));
    assign(phase_, Phase::ready, &AppModel::phaseChanged);
}

void AppModel::cancel()
{
    if (phase_ == Phase::running) {
        ActivityLog::shared().log(QStringLiteral("Cancel requested"));
        assign(wasCancelled_, true, &AppModel::wasCancelledChanged);
        if (runTask_)
            runTask_->request_stop();
    } else if (phase_ == Phase::scanning) {
        ActivityLog::shared().log(QStringLiteral("Scan cancelled"));
        if (scanTask_)
            scanTask_->request_stop();
        scanTask_.reset();
        assign(root_, std::optional<Path>(), &AppModel::rootChanged);
        assign(phase_, Phase::idle, &AppModel::phaseChanged);
    }
}
