#pragma once

#include <exception>
#include <stop_token>

// Thrown by work that notices its run or scan was cancelled. Told apart from
// every failure by its type; never shown to the user as one.
struct Cancelled : std::exception {
    const char *what() const noexcept override { return "Cancelled"; }

    static void throwIfRequested(const std::stop_token &stop)
    {
        if (stop.stop_requested())
            throw Cancelled();
    }
};
