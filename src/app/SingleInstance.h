#pragma once

#include <QObject>
#include <QStringList>

// Tolvane runs once per desktop session. The first process owns the
// application id on the session bus and serves org.freedesktop.Application,
// the interface file managers call for a DBusActivatable application; a later
// launch hands its files over that way and ends.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    explicit SingleInstance(QObject *parent = nullptr);
    ~SingleInstance() override;

    // Takes the application id and starts serving; false when another process
    // holds it. With no session bus there is nothing to share: true.
    bool claim();
    // Hands the launch's arguments (paths or URLs) to the process that holds
    // the id; false when it could not be reached.
    bool handOver(const QStringList &arguments);

signals:
    void activateRequested();
    void openRequested(const QStringList &uris);

private:
    bool serving_ = false;
};
