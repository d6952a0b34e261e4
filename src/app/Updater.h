#pragma once

#include "platform/Settings.h"
#include "platform/UpdateFeed.h"

#include <QMessageBox>
#include <QObject>
#include <QTimer>
#include <qcoro/qcorotask.h>

#include <optional>

// Checks the signed update feed when the user asks, and by itself at most
// once a day. Off for the life of the process (and "Check for Updates…"
// disabled) for a binary run from its build tree, a build without the feed's
// address or key, and an automated launch.
class Updater : public QObject {
    Q_OBJECT
public:
    struct Config {
        UpdateFeed::Source feed;
        bool installed = false;
    };
    // This build's update settings, and whether this binary runs installed.
    static Config buildConfig();

    // Starts the daily background checks when updating is on. Dialogs are
    // shown over `parent`, which also owns the updater.
    Updater(const Config &config, Settings &settings, QWidget *parent);

    bool canCheck() const { return controller_.has_value(); }
    // The user's check: answers in a dialog whatever comes of it. Only when canCheck().
    void checkForUpdates();

private:
    QCoro::Task<> check(bool userAsked);
    void showNewer(const UpdateFeed::Release &release);
    void showAnswer(QMessageBox::Icon icon, const QString &message, const QString &informative);

    Settings &settings_;
    QWidget *parent_;
    std::optional<UpdateFeed::Source> controller_; // none: updating is off
    QTimer nextBackgroundCheck_;
    bool checking_ = false;
    bool userWaiting_ = false;
};
