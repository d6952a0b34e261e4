/*
 * Makes one process on the session bus the owner of the application's name and lets later launches
 * reach it. claim() exports the adaptor and then asks for the name; after it returns false,
 * handOver() is the way to pass the arguments on. Calls that arrive at the adaptor come out as
 * signals of SingleInstance, so the work is done by whoever connects to those. serving_ records a
 * successful claim and tells the destructor whether there is anything to release.
 */
#include "app/SingleInstance.h"

#include "app/AppLogging.h"
#include "platform/ApplicationBus.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusError>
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
    // A file: URL passes through unchanged, while a plain path has no scheme and is made absolute
    // first: launched in /home/a, "b.zip" becomes the URI of /home/a/b.zip.
    if (QUrl(argument).isLocalFile())
        return argument;
    return ApplicationBus::fileUri(QFile::encodeName(QDir::current().absoluteFilePath(argument)));
}

class ApplicationAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")

public:
    // As a child of the instance, the adaptor is found by ExportAdaptors when the instance is
    // registered, and it is deleted along with it.
    explicit ApplicationAdaptor(SingleInstance *instance) : QDBusAbstractAdaptor(instance), instance_(instance) {}

public slots:
    void Activate(const QVariantMap &)
    {
        qCDebug(lcApp) << "another launch asks for the window";
        emit instance_->activateRequested();
    }
    void Open(const QStringList &uris, const QVariantMap &)
    {
        qCDebug(lcApp) << "another launch hands over" << uris;
        emit instance_->openRequested(uris);
    }
    // No desktop actions are declared; a caller still gets the window.
    void ActivateAction(const QString &, const QVariantList &, const QVariantMap &)
    {
        emit instance_->activateRequested();
    }

private:
    SingleInstance *instance_;
};

} // namespace

SingleInstance::SingleInstance(QObject *parent) : QObject(parent) {}

SingleInstance::~SingleInstance()
{
    if (serving_) {
        QDBusConnection bus = QDBusConnection::sessionBus();
        bus.unregisterObject(objectPath);
        bus.unregisterService(serviceName);
    }
}

bool SingleInstance::claim()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        qCDebug(lcApp) << "no session bus: this launch runs alone";
        return true;
    }
    // Serve before owning the name: a caller may start us just to call Open.
    new ApplicationAdaptor(this);
    if (!bus.registerObject(objectPath, this, QDBusConnection::ExportAdaptors)) {
        qCDebug(lcApp) << "can't serve" << ApplicationBus::interface()
                       << "- this launch runs alone:" << bus.lastError().message();
        return true;
    }
    // Without queueing, a taken name is reported at once instead of leaving this process in line
    // for it; without replacement, a later launch can't take the name away.
    const auto reply = bus.interface()->registerService(serviceName, QDBusConnectionInterface::DontQueueService,
                                                        QDBusConnectionInterface::DontAllowReplacement);
    serving_ = reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered;
    if (!serving_)
        bus.unregisterObject(objectPath);
    // An error other than "taken" leaves the bus unusable: run alone.
    if (serving_)
        qCDebug(lcApp) << "this launch holds" << serviceName;
    else if (reply.isValid())
        qCDebug(lcApp) << "another process holds" << serviceName;
    else
        qCDebug(lcApp) << "can't claim" << serviceName << "- this launch runs alone:" << reply.error().message();
    // False only when the bus answered and did not grant the name. An invalid reply gives true,
    // since there may be no owner to hand anything to.
    return serving_ || !reply.isValid();
}

bool SingleInstance::handOver(const QStringList &arguments)
{
    // With arguments the owner gets Open, without any it gets Activate, which carries no files and
    // asks only for the window.
    if (!arguments.isEmpty()) {
        QStringList uris;
        for (const QString &argument : arguments)
            uris << asUri(argument);
        const bool opened = ApplicationBus::open(uris);
        qCDebug(lcApp) << "handed over" << uris << "answered:" << opened;
        return opened;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(serviceName, objectPath, ApplicationBus::interface(),
                                                       QStringLiteral("Activate"));
    call << QVariantMap();
    // Blocks for at most 10 seconds (10000 ms). A timeout or a refused call comes back as an error
    // message, so only a ReplyMessage counts as reached.
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 10000);
    qCDebug(lcApp) << "asked for the window; answer:" << reply.type() << reply.errorMessage();
    return reply.type() == QDBusMessage::ReplyMessage;
}

#include "SingleInstance.moc"
