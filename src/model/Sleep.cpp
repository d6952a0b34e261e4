#include "model/Sleep.h"

#include <QTimer>
#include <qcoro/qcorotimer.h>

QCoro::Task<bool> sleepFor(std::chrono::milliseconds duration, const std::stop_token &stop)
{
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    if (stop.stop_requested())
        co_return false;
    // The stop may come from any thread; the timer is restarted on its own.
    std::stop_callback wake(stop, [&timer] {
        QMetaObject::invokeMethod(
            &timer, [&timer] { timer.start(0); }, Qt::QueuedConnection);
    });
    timer.start(duration);
    co_await timer;
    co_return !stop.stop_requested();
}
