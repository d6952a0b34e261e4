#pragma once

#include "model/Clock.h"

#include <QDateTime>

#include <chrono>
#include <optional>

// A clock a test moves: the system's time shifted by a set amount, or a
// time it holds still.
class TestClock : public Clock {
public:
    QDateTime now() const override { return held_ ? *held_ : QDateTime::currentDateTime().addSecs(shift_.count()); }
    void hold(const QDateTime &at) { held_ = at; }
    void shift(std::chrono::seconds by)
    {
        held_.reset();
        shift_ = by;
    }

private:
    std::optional<QDateTime> held_;
    std::chrono::seconds shift_{0};
};
