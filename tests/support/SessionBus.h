#pragma once

#include <QProcess>
#include <QString>

// A private D-Bus session bus for one test case, so that nothing reaches the
// developer's desktop, nothing installed answers, and each case starts with no
// names taken. (SESSION_BUS in CMakeLists.txt puts a whole test on one.)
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
