#pragma once

#include <QDBusConnection>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

// The desktop's notification server, as far as Tolvane uses it: it keeps
// what it was sent, and clicks or dismisses a notification as a person would.
class NotificationServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Received {
        QString app, icon, summary, body;
        QStringList actions;
        QVariantMap hints;
    };
    QList<Received> received; // the id of each is its place, from 1

    // Serves on bus, under the service's well-known name; false when it can't.
    bool serve(QDBusConnection bus);
    // The notification's default action, or its dismissal, told to everyone on the bus.
    void click(uint id);
    void dismiss(uint id);

public slots:
    uint Notify(const QString &app, uint, const QString &icon, const QString &summary, const QString &body,
                const QStringList &actions, const QVariantMap &hints, int);
    QStringList GetCapabilities();

private:
    QDBusConnection bus_ = QDBusConnection(QString());
};
