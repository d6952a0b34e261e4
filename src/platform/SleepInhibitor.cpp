#include "platform/SleepInhibitor.h"

#include "platform/PlatformLogging.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>

#include <fcntl.h>
#include <unistd.h>

namespace {

// A run starts on the main thread; a bus that does not answer must not hold it up.
constexpr int replyTimeoutMs = 1000;

} // namespace

SleepInhibitor::SleepInhibitor(const QString &reason)
{
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) {
        qCDebug(lcPlatform) << "sleep not held: no system bus";
        return;
    }
    QDBusMessage inhibit = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("Inhibit"));
    inhibit << QStringLiteral("sleep:idle") << QStringLiteral("Tolvane") << reason << QStringLiteral("block");
    const QDBusMessage reply = bus.call(inhibit, QDBus::Block, replyTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1) {
        qCDebug(lcPlatform) << "sleep not held: logind answered" << reply.errorName() << reply.errorMessage();
        return;
    }
    // The reply's copy closes with it: ours is a duplicate.
    const auto descriptor = reply.arguments().constFirst().value<QDBusUnixFileDescriptor>();
    if (descriptor.isValid())
        lock_ = ::fcntl(descriptor.fileDescriptor(), F_DUPFD_CLOEXEC, 0);
    qCDebug(lcPlatform) << "logind's sleep lock for" << reason << "held:" << active();
}

SleepInhibitor::~SleepInhibitor()
{
    if (lock_ >= 0) {
        ::close(lock_); // releases the lock
        qCDebug(lcPlatform) << "sleep released";
    }
}

bool SleepInhibitor::active() const { return lock_ >= 0; }
