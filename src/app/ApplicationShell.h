#pragma once

#include "AppModel.h"
#include "ContentView.h"
#include "Settings.h"
#include "SystemServices.h"

#include <QMainWindow>

// What the desktop sees of the application: the one model, the one window,
// and what happens once launching has finished.
class ApplicationShell {
public:
    // arguments: the command line, program name first.
    explicit ApplicationShell(const QStringList &arguments);

    // Shows the window; the launch steps follow from the event loop.
    void show();

private:
    void finishLaunching();
    // Folders and zips handed over from outside; only the first is opened.
    void openFiles(const QStringList &files);
    void activate();

    Settings settings_;
    SystemServices platform_;
    AppModel model_;
    QMainWindow window_;
};
