#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <stop_token>

// Sleeps on the main thread's event loop; a stop request wakes it early.
// Returns false when it was woken by the stop. The token must outlive the
// sleep.
QCoro::Task<bool> sleepFor(std::chrono::milliseconds duration, const std::stop_token &stop);
