#include "platform/DesktopNotification.h"

#include "core/BuildConfig.h"
#include "platform/PlatformLogging.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QVariantMap>

namespace {

const QString service = QStringLiteral("org.freedesktop.Notifications");
const QString path = QStringLiteral("/org/freedesktop/Notifications");

// actions: pairs of key and label, as the Notify call takes them.
QDBusMessage notifyCall(const QString &summary, const QString &body, const QStringList &actions)
{
    const QString appId = QStringLiteral(TOLVANE_APP_ID);
    QDBusMessage notify = QDBusMessage::createMethodCall(service, path, service, QStringLiteral("Notify"));
    // app name, id to replace (none), icon, summary, body, actions, hints, timeout (the server's)
    notify << QStringLiteral("Tolvane") << 0u << appId << summary << body << actions
           << QVariantMap{{QStringLiteral("desktop-entry"), appId}} << -1;
    return notify;
}

} // namespace

namespace DesktopNotification {

void show(const QString &summary, const QString &body)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        qCDebug(lcPlatform) << "no notification, no session bus:" << summary;
        return;
    }
    // Not waited for: the id it returns is never needed, and the error a
    // missing service answers with is nothing to act on.
    const bool sent = bus.send(notifyCall(summary, body, {}));
    qCDebug(lcPlatform) << "notification:" << summary << "sent:" << sent;
}

} // namespace DesktopNotification

ClickableNotification::ClickableNotification(QObject *parent)
    : QObject(parent), server_(std::make_unique<QDBusServiceWatcher>(service, QDBusConnection::sessionBus(),
                                                                     QDBusServiceWatcher::WatchForUnregistration))
{
    connect(server_.get(), &QDBusServiceWatcher::serviceUnregistered, this, &ClickableNotification::gone);
}

ClickableNotification::~ClickableNotification() = default;

std::optional<QString> ClickableNotification::show(const QString &summary, const QString &body, bool heard)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return bus.lastError().message().isEmpty() ? QStringLiteral("no session bus") : bus.lastError().message();
    // Listening before the call, so that nothing said of it goes unheard.
    bus.connect(service, path, service, QStringLiteral("ActionInvoked"), this, SLOT(actionInvoked(uint, QString)));
    bus.connect(service, path, service, QStringLiteral("NotificationClosed"), this, SLOT(closed(uint, uint)));
    // "default" is the notification's own click, shown as no button.
    const QStringList actions = heard ? QStringList{QStringLiteral("default"), QStringLiteral("Open")} : QStringList();
    const QDBusMessage reply = bus.call(notifyCall(summary, body, actions), QDBus::Block, 5000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage();
    id_ = reply.arguments().constFirst().toUInt();
    return std::nullopt;
}

void ClickableNotification::actionInvoked(uint id, const QString &action)
{
    if (id == id_ && action == u"default")
        emit clicked();
}

void ClickableNotification::closed(uint id, uint)
{
    if (id == id_)
        emit gone();
}
