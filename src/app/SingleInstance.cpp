#include "SingleInstance.h"

#include "ApplicationBus.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QUrl>

namespace {

const QString serviceName = ApplicationBus::service();
const QString objectPath = ApplicationBus::objectPath();

// A relative path means something only in the launching process, and a name
// need not be UTF-8: the URL carries the absolute path's bytes.
QString asUri(const QString &argument)
{
    if (QUrl(argument).isLocalFile())
        return argument;
    return ApplicationBus::fileUri(QFile::encodeName(QDir::current().absoluteFilePath(argument)));
}

class ApplicationAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")

public:
    explicit ApplicationAdaptor(SingleInstance *instance) : QDBusAbstractAdaptor(instance), instance_(instance) {}

public slots:
    void Activate(const QVariantMap &) { emit instance_->activateRequested(); }
    void Open(const QStringList &uris, const QVariantMap &) { emit instance_->openRequested(uris); }
    // No desktop actions are declared; a caller still gets the window.
    void ActivateAction(const QString &, const QVariantList &, const QVariantMap &)
    {
        emit instance_->activateRequested();
    }

private:
    SingleInstance *instance_;
};

} // namespace

SingleInstance::SingleInstance(QObject *parent) : QObject(parent), bus_(QDBusConnection::sessionBus()) {}

SingleInstance::~SingleInstance()
{
    if (serving_) {
        bus_.unregisterObject(objectPath);
        bus_.unregisterService(serviceName);
    }
}

bool SingleInstance::claim()
{
    if (!bus_.isConnected())
        return true;
    // Serve before owning the name: a caller may start us just to call Open.
    new ApplicationAdaptor(this);
    if (!bus_.registerObject(objectPath, this, QDBusConnection::ExportAdaptors))
        return true;
    const auto reply = bus_.interface()->registerService(serviceName, QDBusConnectionInterface::DontQueueService,
                                                         QDBusConnectionInterface::DontAllowReplacement);
    serving_ = reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered;
    if (!serving_)
        bus_.unregisterObject(objectPath);
    // An error other than "taken" leaves the bus unusable: run alone.
    return serving_ || !reply.isValid();
}

bool SingleInstance::handOver(const QStringList &arguments)
{
    if (!arguments.isEmpty()) {
        QStringList uris;
        for (const QString &argument : arguments)
            uris << asUri(argument);
        return ApplicationBus::open(bus_, uris);
    }
    QDBusMessage call = QDBusMessage::createMethodCall(serviceName, objectPath, ApplicationBus::interface(),
                                                       QStringLiteral("Activate"));
    call << QVariantMap();
    return bus_.call(call, QDBus::Block, 10000).type() == QDBusMessage::ReplyMessage;
}

#include "SingleInstance.moc"
