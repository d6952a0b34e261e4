#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class QDBusServiceWatcher;

// A message in the desktop's notification area, through the freedesktop
// Notifications service on the session bus. Without a bus or a service,
// nothing shows and nothing complains.
namespace DesktopNotification {

void show(const QString &summary, const QString &body);

} // namespace DesktopNotification

// A notification whose click this process can hear: the server tells only
// the process that sent it, and only while that process runs.
class ClickableNotification : public QObject {
    Q_OBJECT

public:
    explicit ClickableNotification(QObject *parent = nullptr);
    ~ClickableNotification() override;

    // Why no server took it, or nothing when one did. Heard: a click is
    // told to this process, which waits for it; else the server does with a
    // click what it does for the desktop entry, starting the window on its
    // own, and nothing need wait.
    std::optional<QString> show(const QString &summary, const QString &body, bool heard);

signals:
    void clicked();
    // Dismissed, expired, or its server left the bus.
    void gone();

private slots:
    void actionInvoked(uint id, const QString &action);
    void closed(uint id, uint reason);

private:
    // The bus's types stay out of this header: D-Bus is the platform's own.
    std::unique_ptr<QDBusServiceWatcher> server_;
    uint id_ = 0;
};
