/*
 * Carries signals out of the handler through a pipe held in globals, since a handler gets no
 * object pointer: it writes one byte, the notifier wakes the event loop, and readPending() emits
 * received().
 */
#include "platform/SignalRelay.h"

#include "core/SystemError.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int relayed[] = {SIGINT, SIGTERM, SIGHUP};
int pipeEnds[2] = {-1, -1};

void onSignal(int signal)
{
    // The interrupted code may be about to read errno, which write() can change.
    const int saved = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], &number, 1);
    errno = saved;
}

} // namespace

SignalRelay::SignalRelay(QObject *parent) : QObject(parent)
{
    // Non-blocking, so a full pipe cannot stall the handler and readPending() stops once the pipe
    // is empty.
    if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0)
        throw SystemError(errno, std::string("pipe"));
    notifier_ = std::make_unique<QSocketNotifier>(pipeEnds[0], QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &SignalRelay::readPending);

    struct sigaction action {};
    action.sa_handler = onSignal;
    action.sa_flags = SA_RESTART;
    ::sigemptyset(&action.sa_mask);
    for (const int signal : relayed)
        ::sigaction(signal, &action, nullptr);
}

SignalRelay::~SignalRelay()
{
    // The default action returns before the pipe closes, so no later signal writes to a closed
    // descriptor.
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    for (const int signal : relayed)
        ::sigaction(signal, &action, nullptr);
    notifier_.reset();
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    pipeEnds[0] = pipeEnds[1] = -1;
}

void SignalRelay::readPending()
{
    unsigned char number;
    while (::read(pipeEnds[0], &number, 1) == 1)
        emit received(number);
}
