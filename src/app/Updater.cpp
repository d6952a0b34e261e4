/*
 * Checks for a newer release on a timer and on request, and shows the outcome in dialogs. The
 * constructor fills controller_ only when updating is possible; without it no timer starts and
 * checkForUpdates() does nothing. Timer and user both go through check(), a coroutine that is
 * suspended while the feed is fetched: checking_ keeps a second check from starting meanwhile, and
 * userWaiting_ remembers that somebody expects an answer. A newer release is shown in either case,
 * a failure or "up to date" only to a waiting user.
 */
#include "app/Updater.h"

#include "app/AppLogging.h"
#include "automation/AutomatedLaunch.h"
#include "core/BuildConfig.h"
#include "platform/AppLocations.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace {

constexpr std::chrono::hours day{24};
const QString lastCheckKey = QStringLiteral("lastUpdateCheck");
const QString running = QStringLiteral(TOLVANE_VERSION);

// A day after the last check; at once when there was none, or it lies in
// the future (the clock was set back).
std::chrono::milliseconds untilDue(const std::optional<QString> &lastCheck)
{
    // A stored text that isn't an ISO date also gives an invalid time, and so counts as no earlier
    // check.
    const QDateTime last = lastCheck ? QDateTime::fromString(*lastCheck, Qt::ISODate) : QDateTime();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    if (!last.isValid() || last > now)
        return {};
    // A check 20 hours ago leaves 4 hours to wait; one 30 hours ago would give minus 6, which is
    // raised to zero because the timer can't take a negative interval.
    return std::max(std::chrono::milliseconds(day) - std::chrono::milliseconds(last.msecsTo(now)),
                    std::chrono::milliseconds{});
}

} // namespace

Updater::Config Updater::buildConfig()
{
    return {{QUrl(QStringLiteral(TOLVANE_UPDATE_FEED_URL)), QByteArrayLiteral(TOLVANE_UPDATE_PUBLIC_KEY)},
            AppLocations::runsInstalled()};
}

Updater::Updater(const Config &config, Settings &settings, QWidget *parent)
    : QObject(parent), settings_(settings), parent_(parent)
{
    // Only their presence counts: a wrong address or key shows as a failed check.
    if (!config.installed || config.feed.address.isEmpty() || config.feed.publicKey.isEmpty()
        || AutomatedLaunch::isAutomated(settings)) {
        qCDebug(lcApp) << "updates off: installed" << config.installed << "feed" << config.feed.address << "automated"
                       << AutomatedLaunch::isAutomated(settings);
        return;
    }
    controller_ = config.feed;
    // Fires once per start; check() starts it again for a full day, which keeps the cycle going.
    nextBackgroundCheck_.setSingleShot(true);
    connect(&nextBackgroundCheck_, &QTimer::timeout, this, [this] { check(false); });
    const std::chrono::milliseconds due = untilDue(settings.text(lastCheckKey));
    qCDebug(lcApp) << "next update check in" << due.count() << "ms";
    // Even a wait of zero fires from the event loop, not within this constructor.
    nextBackgroundCheck_.start(due);
}

void Updater::checkForUpdates()
{
    if (canCheck())
        check(true);
}

QCoro::Task<> Updater::check(bool userAsked)
{
    // Must come before the early return: a user who asks during a background check is noted here,
    // and that check then answers in a dialog.
    userWaiting_ = userWaiting_ || userAsked;
    if (checking_)
        co_return; // the check under way answers the user too
    qCDebug(lcApp) << "checking for updates at" << controller_->address << "asked by the user:" << userAsked;
    checking_ = true;
    // Any check counts as the day's, a user's too.
    settings_.setText(lastCheckKey, QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
    // Starting a running timer replaces its pending timeout, so a user's check at 15:00 moves the
    // background one to 15:00 the next day.
    nextBackgroundCheck_.start(day);

    // The parent may delete the updater while the coroutine is suspended. The pointer then turns
    // null, and no member may be touched after the wait until it has been tested.
    const QPointer<Updater> self(this);
    std::optional<UpdateFeed::Release> newer;
    std::optional<Phrase> failure;
    try {
        newer = co_await UpdateFeed::newerRelease(*controller_);
    } catch (const UpdateFeed::Failure &error) {
        failure = error.reason;
    }
    if (!self)
        co_return;
    checking_ = false;
    qCDebug(lcApp) << "update check:"
                   << (newer     ? newer->version.toString()
                       : failure ? QString::fromStdString(failure->english())
                                 : QStringLiteral("up to date"));
    // Reads and clears the flag in one step, so that the next background check is silent again.
    const bool answer = std::exchange(userWaiting_, false);
    if (newer)
        showNewer(*newer);
    else if (answer && failure)
        showAnswer(QMessageBox::Warning, tr("Couldn't check for updates"), failure->shown());
    else if (answer)
        showAnswer(QMessageBox::Information, tr("Tolvane is up to date"),
                   tr("Version %1 is the newest version.").arg(running));
}

void Updater::showNewer(const UpdateFeed::Release &release)
{
    auto *box =
        new QMessageBox(QMessageBox::Information, QStringLiteral("Tolvane"),
                        tr("Tolvane %1 is available").arg(release.version.toString()), QMessageBox::NoButton, parent_);
    box->setAttribute(Qt::WA_DeleteOnClose);
    QString informative = tr("You have version %1.").arg(running);
    if (!release.notes.isEmpty())
        informative += QStringLiteral("\n\n") + release.notes;
    box->setInformativeText(informative);
    QPushButton *download = box->addButton(tr("Open Download Page"), QMessageBox::AcceptRole);
    box->addButton(tr("Later"), QMessageBox::RejectRole);
    box->setDefaultButton(download);
    // The page is copied into the handler because open() returns at once and the box outlives
    // `release`, which belongs to the coroutine that called this.
    connect(box, &QMessageBox::buttonClicked, box, [download, page = release.downloadPage](QAbstractButton *button) {
        if (button == download)
            QDesktopServices::openUrl(page);
    });
    box->open();
}

void Updater::showAnswer(QMessageBox::Icon icon, const QString &message, const QString &informative)
{
    auto *box = new QMessageBox(icon, QStringLiteral("Tolvane"), message, QMessageBox::Ok, parent_);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setInformativeText(informative);
    box->open();
}
