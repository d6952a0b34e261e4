/*
 * Runs a dbus-daemon as a child for as long as the object lives; the daemon prints its address on
 * standard output, and the constructor keeps that line.
 */
#include "SessionBus.h"

#include <QDebug>

SessionBus::SessionBus()
{
    daemon_.start(QStringLiteral("dbus-daemon"),
                  {"--config-file=" TOLVANE_TEST_SUPPORT_DIR "/session-bus.conf", "--nofork", "--print-address=1"});
    if (daemon_.waitForStarted() && daemon_.waitForReadyRead(10000))
        address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    if (address_.isEmpty())
        qWarning() << "no private session bus:" << daemon_.errorString();
}

SessionBus::~SessionBus()
{
    daemon_.terminate();
    daemon_.waitForFinished();
}
