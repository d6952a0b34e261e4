/*
 * Mirrors a run's progress on the launcher entry and announces its end. The phase signal starts
 * and stops a half-second tick, which passes the progress on only when it has changed. The end
 * arrives through the model's attention request, not through the phase.
 */
#include "app/RunAnnouncer.h"

#include "app/AppLogging.h"
#include "model/RunEndNotice.h"
#include "platform/DesktopNotification.h"
#include "platform/LauncherEntry.h"

#include <QApplication>
#include <QWidget>

RunAnnouncer::RunAnnouncer(AppModel &model, QWidget &window) : model_(model), window_(window)
{
    progressTick_.setInterval(500);
    connect(&progressTick_, &QTimer::timeout, this, &RunAnnouncer::showProgress);
    connect(&model_, &AppModel::phaseChanged, this, &RunAnnouncer::phaseChanged);
    model_.setAttentionRequest([this] { runEnded(); });
}

// The request holds this object's pointer and, unlike a Qt connection, doesn't end with the
// object, so it has to be cleared here.
RunAnnouncer::~RunAnnouncer() { model_.setAttentionRequest({}); }

void RunAnnouncer::phaseChanged()
{
    if (model_.phase() == AppModel::Phase::running) {
        // No progress equals -1, so a new run shows its first value even when the last run ended
        // on the same one.
        progressShown_ = -1;
        showProgress();
        progressTick_.start();
    } else if (progressVisible_) {
        progressTick_.stop();
        LauncherEntry::hideProgress();
        progressVisible_ = false;
    }
}

void RunAnnouncer::showProgress()
{
    const double progress = model_.runner().progress();
    if (progress == progressShown_)
        return;
    LauncherEntry::showProgress(progress);
    progressShown_ = progress;
    progressVisible_ = true;
}

void RunAnnouncer::runEnded()
{
    if (QGuiApplication::applicationState() == Qt::ApplicationActive) {
        qCDebug(lcApp) << "run ended in front of the user: no alert, no notification";
        return;
    }
    QApplication::alert(&window_);

    const RunEndNotice notice =
        RunEndNotice::of(FooterText::Facts::of(model_, QDateTime::currentDateTime()), model_.runner().tally());
    DesktopNotification::show(notice.headline, notice.body);
}
