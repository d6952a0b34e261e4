/*
 * Derives the application's bus name and object path from its id and sends it files to open as
 * URIs.
 */
#include "platform/ApplicationBus.h"

#include "core/BuildConfig.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QVariantMap>

namespace ApplicationBus {

QString service() { return QStringLiteral(TOLVANE_APP_ID); }

// The interface's rule: the id with dots as slashes.
QString objectPath() { return u'/' + service().replace(u'.', u'/'); }

QString interface() { return QStringLiteral("org.freedesktop.Application"); }

QString fileUri(const QByteArray &absolutePath)
{
    return QStringLiteral("file://") + QString::fromLatin1(absolutePath.toPercentEncoding("/"));
}

bool open(const QStringList &uris)
{
    QDBusMessage call = QDBusMessage::createMethodCall(service(), objectPath(), interface(), QStringLiteral("Open"));
    call << uris << QVariantMap();
    // Blocks the caller for up to 10 seconds; an error reply or a timeout gives false.
    return QDBusConnection::sessionBus().call(call, QDBus::Block, 10000).type() == QDBusMessage::ReplyMessage;
}

} // namespace ApplicationBus
