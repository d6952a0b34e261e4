#pragma once

#include <QProcess>
#include <QString>

// A private D-Bus session bus for one test, so that nothing reaches the
// developer's desktop and each test starts with no names taken.
class SessionBus {
public:
    SessionBus();
    ~SessionBus();

    // Empty when the daemon could not start.
    QString address() const { return address_; }

private:
    QProcess daemon_;
    QString address_;
};
