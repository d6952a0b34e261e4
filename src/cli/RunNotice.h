#pragma once

#include "platform/DesktopNotification.h"

#include <QObject>
#include <QTimer>

#include <filesystem>
#include <optional>

// --notify: the desktop notification at the end of a run. The desktop tells
// a click only to a process still running: where a person started the
// command, it waits for one, up to an hour, and a click opens the folder in
// the window. A scheduled run ends at once; a click on its notice starts the
// window through the desktop entry.
class RunNotice : public QObject {
    Q_OBJECT

public:
    // waits: for a click, to open the folder.
    RunNotice(std::filesystem::path folder, bool waits, QObject *parent);

    // Shows the notice; over() follows at once, and the reason is
    // returned, when no server took it.
    std::optional<QString> show(const QString &headline, const QString &body);
    // A signal: the wait ends, the run is long over.
    void stop();

signals:
    void over();

private:
    void clicked();

    std::filesystem::path folder_;
    bool waits_;
    ClickableNotification notification_;
    QTimer patience_;
};
