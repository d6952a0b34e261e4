#pragma once

#include <QString>

// Showing a file selected in the desktop's file manager.
namespace Reveal {

// Asks the file manager on the session bus (org.freedesktop.FileManager1) to
// show `path` selected, without waiting for it. False when there is no bus
// or no file manager on it to ask: the caller then opens the containing
// folder itself (QDesktopServices, which this library does not link).
bool showItem(const QString &path);

} // namespace Reveal
