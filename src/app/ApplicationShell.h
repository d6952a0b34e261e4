#pragma once

#include "app/MainWindow.h"
#include "app/RunAnnouncer.h"
#include "app/SingleInstance.h"
#include "model/AppModel.h"
#include "platform/Settings.h"
#include "platform/SignalRelay.h"
#include "platform/SystemServices.h"

class Updater;
class QSessionManager;

// What the desktop sees of the application: the one model, the one window,
// its menus, files opened from outside, and the ways out.
class ApplicationShell : public QObject {
    Q_OBJECT

public:
    // arguments: the command line, program name first.
    explicit ApplicationShell(const QStringList &arguments);

    // Whether this process goes on: false once its files went to the Tolvane
    // that is already running.
    bool claimInstance();
    // Shows the window; the launch steps follow from the event loop.
    void show();

    MainWindow &window() { return window_; }
    AppModel &model() { return model_; }

private:
    void finishLaunching();
    // Folders and zips handed over from outside; only the first is opened.
    void openFiles(const QStringList &files);
    void activate();
    void commitData(QSessionManager &manager);
    void terminate(int signal);

    Settings settings_;
    SystemServices platform_;
    AppModel model_;
    MainWindow window_;
    RunAnnouncer announcer_{model_, window_};
    Updater *updater_; // the window owns it
    SingleInstance instance_;
    SignalRelay signals_;
    bool terminating_ = false;
};
