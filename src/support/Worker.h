#pragma once

#include "platform/CrashHandler.h"

#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <optional>
#include <type_traits>

// What a background job gave: its value, or the error it threw, carried back
// as thrown (QFuture only transports QException; the engine's are typed).
template <typename Result> struct Outcome {
    std::optional<Result> value;
    std::exception_ptr error;

    Result take()
    {
        if (error)
            std::rethrow_exception(error);
        return std::move(*value);
    }
};

template <> struct Outcome<void> {
    std::exception_ptr error;

    void take()
    {
        if (error)
            std::rethrow_exception(error);
    }
};

// Runs work on a background thread; the main-thread task co_awaits the
// future (QCoro) and then take()s the result. Name the job in a variable
// before the co_await: g++ 12 destroys a capturing lambda that is a
// temporary of a co_await expression twice.
template <typename Work> auto onWorker(Work work) -> QFuture<Outcome<std::invoke_result_t<Work>>>
{
    using Result = std::invoke_result_t<Work>;
    return QtConcurrent::run([work = std::move(work)]() mutable {
        CrashHandler::guardThread(); // a deep walk that overflows still leaves a report
        Outcome<Result> outcome;
        try {
            if constexpr (std::is_void_v<Result>)
                work();
            else
                outcome.value.emplace(work());
        } catch (...) {
            outcome.error = std::current_exception();
        }
        return outcome;
    });
}
