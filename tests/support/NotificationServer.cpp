/*
 * Plays the notification service on a D-Bus connection. serve() comes first, since it sets the
 * connection that click() and dismiss() signal on. Notify() records each call and returns the id
 * those two take.
 */
#include "NotificationServer.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>

namespace {

const QString service = QStringLiteral("org.freedesktop.Notifications");
const QString path = QStringLiteral("/org/freedesktop/Notifications");

} // namespace

bool NotificationServer::serve(QDBusConnection bus)
{
    bus_ = bus;
    // The object is registered before the name is claimed, so a client that sees the name appear
    // finds the object there.
    return bus_.registerObject(path, this, QDBusConnection::ExportAllSlots) && bus_.registerService(service);
}

void NotificationServer::click(uint id)
{
    QDBusMessage signal = QDBusMessage::createSignal(path, service, QStringLiteral("ActionInvoked"));
    signal << id << QStringLiteral("default");
    bus_.send(signal);
}

void NotificationServer::dismiss(uint id)
{
    QDBusMessage signal = QDBusMessage::createSignal(path, service, QStringLiteral("NotificationClosed"));
    signal << id << 2u; // dismissed by the user
    bus_.send(signal);
}

uint NotificationServer::Notify(const QString &app, uint, const QString &icon, const QString &summary,
                                const QString &body, const QStringList &actions, const QVariantMap &hints, int)
{
    received.append({app, icon, summary, body, actions, hints});
    // The size after the append is the id, so the first is 1; emptying received would make ids
    // repeat.
    return uint(received.size());
}

QStringList NotificationServer::GetCapabilities() { return {QStringLiteral("body"), QStringLiteral("actions")}; }
