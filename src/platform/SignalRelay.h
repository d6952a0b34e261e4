#pragma once

#include <QObject>
#include <QSocketNotifier>

#include <memory>

// Brings SIGINT, SIGTERM and SIGHUP to the event loop: the handler only
// writes the signal's number into a pipe, the loop reads it and emits.
class SignalRelay : public QObject {
    Q_OBJECT

public:
    // One per process.
    explicit SignalRelay(QObject *parent = nullptr);
    ~SignalRelay() override;

signals:
    void received(int signal);

private:
    void readPending();

    std::unique_ptr<QSocketNotifier> notifier_;
};
