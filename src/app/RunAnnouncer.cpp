#include "app/RunAnnouncer.h"

#include "app/AppLogging.h"
#include "core/ModeWords.h"
#include "model/FooterText.h"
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

RunAnnouncer::~RunAnnouncer() { model_.setAttentionRequest({}); }

void RunAnnouncer::phaseChanged()
{
    if (model_.phase() == AppModel::Phase::running) {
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

    std::int64_t done = 0, failed = 0;
    for (const SidecarItem &item : model_.runner().items()) {
        const ItemStatus &status = model_.statusOf(item.url);
        done += status.is<ItemStatus::Done>();
        failed += status.is<ItemStatus::Failed>();
    }
    const FooterText::Facts facts = FooterText::Facts::of(model_, QDateTime::currentDateTime());
    const bool unzip = facts.mode == AppModel::Mode::unzip;
    const QString headline =
        failed > 0
            ? (unzip ? tr("%n zip(s) failed", nullptr, int(failed)) : tr("%n folder(s) failed", nullptr, int(failed)))
            : (unzip ? tr("Unzipped %n zip(s)", nullptr, int(done)) : tr("Zipped %n folder(s)", nullptr, int(done)));
    DesktopNotification::show(headline, FooterText::summary(facts));
}
