#include "platform/Reveal.h"

#include "platform/PlatformLogging.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QUrl>

namespace Reveal {
namespace {

const QString service = QStringLiteral("org.freedesktop.FileManager1");

// Running, or started by the bus on the first call.
bool available(QDBusConnection &bus)
{
    QDBusConnectionInterface *daemon = bus.interface();
    if (daemon->isServiceRegistered(service))
        return true;
    const QDBusReply<QStringList> activatable = daemon->call(QStringLiteral("ListActivatableNames"));
    return activatable.isValid() && activatable.value().contains(service);
}

} // namespace

bool showItem(const QString &path)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !available(bus)) {
        qCDebug(lcPlatform) << "no file manager on the session bus to show" << path;
        return false;
    }
    QDBusMessage show = QDBusMessage::createMethodCall(service, QStringLiteral("/org/freedesktop/FileManager1"),
                                                       service, QStringLiteral("ShowItems"));
    // A file manager started for this call may take seconds to answer; the
    // caller is the main thread, so the call is not waited for.
    show << QStringList{QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded)} << QString();
    const bool sent = bus.send(show);
    qCDebug(lcPlatform) << "file manager asked to show" << path << "sent:" << sent;
    return sent;
}

} // namespace Reveal
