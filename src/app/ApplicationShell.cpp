#include "app/ApplicationShell.h"

#include "app/Menus.h"
#include "app/QuitConfirmation.h"
#include "app/Updater.h"
#include "automation/AutomatedLaunch.h"
#include "automation/AutomationHooks.h"
#include "model/PathText.h"
#include "support/LaunchRecord.h"

#include <QApplication>
#include <QFile>
#include <QSessionManager>
#include <QTimer>
#include <QUrl>

#include <cstdlib>

namespace {

// A file manager passes file: URLs (Exec=tolvane %U), a terminal plain paths.
std::filesystem::path argumentPath(const QString &argument)
{
    const QUrl url(argument);
    const QByteArray bytes = url.isLocalFile()
                                 ? QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1())
                                 : QFile::encodeName(argument);
    return absolutePath(bytes.toStdString());
}

} // namespace

ApplicationShell::ApplicationShell(const QStringList &arguments)
    : settings_(arguments), platform_(settings_), model_(platform_), window_(model_),
      updater_(new Updater(Updater::buildConfig(), settings_, &window_))
{
    // A scripted launch must not take the focus from whatever the user is doing.
    if (AutomatedLaunch::isAutomated(settings_))
        window_.setAttribute(Qt::WA_ShowWithoutActivating);
    addMenus(window_, model_, *updater_);

    connect(&instance_, &SingleInstance::activateRequested, this, &ApplicationShell::activate);
    connect(&instance_, &SingleInstance::openRequested, this, [this](const QStringList &uris) {
        activate();
        openFiles(uris);
    });
    connect(qApp, &QGuiApplication::commitDataRequest, this, &ApplicationShell::commitData);
    connect(&signals_, &SignalRelay::received, this, &ApplicationShell::terminate);
}

bool ApplicationShell::claimInstance()
{
    // A scripted launch runs on its own and never takes another's files.
    if (AutomatedLaunch::isAutomated(settings_) || instance_.claim())
        return true;
    return !instance_.handOver(settings_.positionalArguments());
}

void ApplicationShell::show()
{
    window_.show();
    QTimer::singleShot(0, this, [this] {
        finishLaunching();
        openFiles(settings_.positionalArguments());
    });
}

void ApplicationShell::finishLaunching()
{
    recordLaunch(settings_);
    if (AutomatedLaunch::isAutomated(settings_)) {
        // The hooks activate the window themselves when asked to.
        AutomationHooks::start(model_, settings_, [this] { activate(); });
        return;
    }
    activate();
}

void ApplicationShell::openFiles(const QStringList &files)
{
    if (!files.isEmpty())
        model_.open(argumentPath(files.first()));
}

void ApplicationShell::activate() { window_.bringForward(); }

// The desktop session is ending.
void ApplicationShell::commitData(QSessionManager &manager)
{
    if (model_.phase() != AppModel::Phase::running)
        return;
    if (!manager.allowsInteraction()) {
        QuitConfirmation::quitDuringRun(model_);
        return;
    }
    if (!QuitConfirmation::confirm(model_, &window_))
        manager.cancel();
    manager.release();
}

// SIGTERM, SIGINT or SIGHUP: no one to ask. A run stops after its item's
// cleanup; a second signal does not wait for that.
void ApplicationShell::terminate(int signal)
{
    if (terminating_)
        std::_Exit(128 + signal);
    terminating_ = true;
    if (model_.phase() != AppModel::Phase::running) {
        QApplication::quit();
        return;
    }
    connect(&model_, &AppModel::phaseChanged, this, [this] {
        if (model_.phase() != AppModel::Phase::running)
            QApplication::quit();
    });
    QuitConfirmation::quitDuringRun(model_);
}
