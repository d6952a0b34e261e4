#pragma once

#include <QString>
#include <QStringList>

// The window's org.freedesktop.Application on the session bus, as the
// desktop calls a DBusActivatable application.
namespace ApplicationBus {

QString service();
QString objectPath();
QString interface();

// A file URI for an absolute path: its bytes percent-encoded, as a name
// need not be UTF-8.
QString fileUri(const QByteArray &absolutePath);

// Asks the window, over the session bus, to open uris; the bus starts it
// when none runs. False when nothing answered.
bool open(const QStringList &uris);

} // namespace ApplicationBus
