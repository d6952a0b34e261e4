#pragma once

#include "platform/DesktopNotification.h"

#include <QObject>
#include <QTimer>

#include <filesystem>

// --notify: the desktop notification at the end of a run. The desktop tells
// a click only to a process still running, so the command waits for it, up
// to an hour, and a click opens the folder in the window.
class RunNotice : public QObject {
    Q_OBJECT

public:
    RunNotice(std::filesystem::path folder, QObject *parent);

    // Shows the notice; over() follows at once when no server took it.
    void show(const QString &headline, const QString &body);
    // A signal: the wait ends, the run is long over.
    void stop();

signals:
    void over();

private:
    void clicked();

    std::filesystem::path folder_;
    ClickableNotification notification_;
    QTimer patience_;
};
