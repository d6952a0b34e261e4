#include "DesktopNotification.h"

#include "BuildConfig.h"
#include "PlatformLogging.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QVariantMap>

namespace DesktopNotification {

void show(const QString &summary, const QString &body)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        qCDebug(lcPlatform) << "no notification, no session bus:" << summary;
        return;
    }
    const QString service = QStringLiteral("org.freedesktop.Notifications");
    const QString appId = QStringLiteral(TOLVANE_APP_ID);
    QDBusMessage notify = QDBusMessage::createMethodCall(service, QStringLiteral("/org/freedesktop/Notifications"),
                                                        service, QStringLiteral("Notify"));
    // app name, id to replace (none), icon, summary, body, actions, hints, timeout (the server's)
    notify << QStringLiteral("Tolvane") << 0u << appId << summary << body << QStringList()
           << QVariantMap{{QStringLiteral("desktop-entry"), appId}} << -1;
    // Not waited for: the id it returns is never needed, and the error a
    // missing service answers with is nothing to act on.
    const bool sent = bus.send(notify);
    qCDebug(lcPlatform) << "notification:" << summary << "sent:" << sent;
}

} // namespace DesktopNotification
