#pragma once

#include <QDateTime>

#include <chrono>

// The time as the model and its views read it: the wall clock for what a
// person reads, the monotonic one for durations. Tests pass one they set.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const { return QDateTime::currentDateTime(); }
    virtual std::chrono::steady_clock::time_point monotonic() const { return std::chrono::steady_clock::now(); }

    static const Clock &system();
};
