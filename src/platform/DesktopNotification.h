#pragma once

#include <QString>

// A message in the desktop's notification area, through the freedesktop
// Notifications service on the session bus. Without a bus or a service,
// nothing shows and nothing complains.
namespace DesktopNotification {

void show(const QString &summary, const QString &body);

} // namespace DesktopNotification
