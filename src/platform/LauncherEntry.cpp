/*
 * Broadcasts progress on the session bus: both public calls build a property map and hand it to
 * one function that wraps it in an Update signal, with no state kept here between calls.
 */
#include "platform/LauncherEntry.h"

#include "core/BuildConfig.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QVariantMap>

namespace LauncherEntry {
namespace {

void update(const QVariantMap &properties)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    // Listeners match on the interface and the desktop entry, not on the path.
    QDBusMessage signal =
        QDBusMessage::createSignal(QStringLiteral("/com/canonical/unity/launcherentry/tolvane"),
                                   QStringLiteral("com.canonical.Unity.LauncherEntry"), QStringLiteral("Update"));
    signal << QStringLiteral("application://" TOLVANE_APP_ID ".desktop") << properties;
    bus.send(signal);
}

} // namespace

void showProgress(double progress)
{
    update({{QStringLiteral("progress"), progress}, {QStringLiteral("progress-visible"), true}});
}

// Sends only the visibility; the next showProgress() sends a value and makes it visible again.
void hideProgress() { update({{QStringLiteral("progress-visible"), false}}); }

} // namespace LauncherEntry
