#include "platform/CrashHandler.h"

#include "platform/AppLocations.h"
#include "platform/PlatformLogging.h"

#include <QDir>
#include <QFile>

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>

namespace CrashHandler {
namespace {

constexpr int handledSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

// Everything the handler reads is prepared at install time: inside it only
// async-signal-safe calls are allowed, so no allocation, no locale, no Qt.
char directory[4096];
char heading[512]; // "Tolvane {version} crashed\n"
alignas(16) char alternateStack[256 * 1024]; // a stack overflow leaves none to run on

// Text assembled in place, silently cut at the end of the buffer.
class Line {
public:
    Line &text(const char *s)
    {
        while (*s && length_ < sizeof buffer_)
            buffer_[length_++] = *s++;
        return *this;
    }
    Line &number(unsigned long long value, unsigned width = 1, unsigned base = 10)
    {
        char digits[32];
        unsigned count = 0;
        do {
            digits[count++] = "0123456789abcdef"[value % base];
            value /= base;
        } while (value != 0 && count < sizeof digits);
        for (; count < width && count < sizeof digits; ++count)
            digits[count] = '0';
        while (count > 0 && length_ < sizeof buffer_)
            buffer_[length_++] = digits[--count];
        return *this;
    }
    Line &signedNumber(long long value)
    {
        if (value < 0)
            text("-");
        return number(value < 0 ? 0ULL - static_cast<unsigned long long>(value) : value);
    }
    Line &pointer(const void *address)
    {
        return text("0x").number(reinterpret_cast<unsigned long long>(address), 1, 16);
    }
    // A zero-terminated copy, for use as a path.
    const char *c_str()
    {
        buffer_[length_ < sizeof buffer_ ? length_ : sizeof buffer_ - 1] = '\0';
        return buffer_;
    }
    void writeTo(int fd) const
    {
        for (size_t written = 0; written < length_;) {
            const ssize_t n = ::write(fd, buffer_ + written, length_ - written);
            if (n <= 0)
                return;
            written += size_t(n);
        }
    }

private:
    char buffer_[4096 + 64];
    size_t length_ = 0;
};

const char *signalName(int signal)
{
    switch (signal) {
    case SIGSEGV: return "SIGSEGV";
    case SIGABRT: return "SIGABRT";
    case SIGBUS: return "SIGBUS";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    }
    return "signal";
}

struct Moment {
    int year;
    unsigned month, day, hour, minute, second;
};

// UTC: the time zone is not readable from a signal handler. The calendar
// conversion is plain arithmetic.
Moment now()
{
    timespec ts{};
    ::clock_gettime(CLOCK_REALTIME, &ts);
    using namespace std::chrono;
    const sys_seconds seconds{std::chrono::seconds{ts.tv_sec}};
    const sys_days day = floor<days>(seconds);
    const year_month_day date{day};
    const hh_mm_ss time{seconds - day};
    return {int(date.year()),
            unsigned(date.month()),
            unsigned(date.day()),
            unsigned(time.hours().count()),
            unsigned(time.minutes().count()),
            unsigned(time.seconds().count())};
}

// Tolvane-{yyyy-MM-dd-HHmmss}.crash, or with "-2" … "-9" after the time when
// a report of the same second is already there.
int createReport(const Moment &m)
{
    ::mkdir(directory, 0755); // in case it went away since install
    for (unsigned attempt = 1; attempt <= 9; ++attempt) {
        Line path;
        path.text(directory).text("/Tolvane-");
        path.number(unsigned(m.year), 4).text("-").number(m.month, 2).text("-").number(m.day, 2).text("-");
        path.number(m.hour, 2).number(m.minute, 2).number(m.second, 2);
        if (attempt > 1)
            path.text("-").number(attempt);
        path.text(".crash");
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

void writeReport(int signal, const siginfo_t *info)
{
    const Moment m = now();
    const int fd = createReport(m);
    if (fd < 0)
        return;
    Line report;
    report.text(heading);
    report.text("Time: ").number(unsigned(m.year), 4).text("-").number(m.month, 2).text("-").number(m.day, 2);
    report.text(" ").number(m.hour, 2).text(":").number(m.minute, 2).text(":").number(m.second, 2).text(" UTC\n");
    report.text("Signal: ").text(signalName(signal)).text(" (").number(unsigned(signal)).text("), code ");
    report.signedNumber(info ? info->si_code : 0);
    if (info && signal != SIGABRT)
        report.text(", address ").pointer(info->si_addr);
    report.text("\nProcess: ").number(unsigned(::getpid())).text("\n\nBacktrace:\n");
    report.writeTo(fd);
    void *frames[128];
    ::backtrace_symbols_fd(frames, ::backtrace(frames, 128), fd);
    ::close(fd);
}

void dieOf(int signal)
{
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    ::sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    sigset_t pending;
    ::sigemptyset(&pending);
    ::sigaddset(&pending, signal);
    ::sigprocmask(SIG_UNBLOCK, &pending, nullptr);
    ::raise(signal);
    // A fault returns here only if the signal could not be delivered; going
    // back to the faulting instruction then meets the default action.
}

void onSignal(int signal, siginfo_t *info, void *)
{
    // The first crashing thread writes the report and ends the process; any
    // other waits for that. The handled signals are blocked while this runs,
    // so a fault inside the handler ends the process at once.
    static std::atomic_flag busy = ATOMIC_FLAG_INIT;
    if (busy.test_and_set()) {
        for (;;)
            ::pause();
    }
    writeReport(signal, info);
    dieOf(signal);
}

bool copyInto(char *target, size_t size, const QByteArray &text)
{
    if (size_t(text.size()) >= size)
        return false;
    std::memcpy(target, text.constData(), size_t(text.size()) + 1);
    return true;
}

} // namespace

QString reportDirectory() { return AppLocations::stateFolder() + QStringLiteral("/DiagnosticReports"); }

void guardThread()
{
    // Freed at the thread's end, its stack unset first. A thread that has
    // one already (the sanitizers give every thread theirs) keeps it.
    struct Stack {
        std::unique_ptr<char[]> memory;
        ~Stack()
        {
            if (!memory)
                return;
            stack_t none{};
            none.ss_flags = SS_DISABLE;
            ::sigaltstack(&none, nullptr);
        }
    };
    thread_local Stack ofThisThread;
    stack_t current{};
    if (ofThisThread.memory || (::sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE)))
        return;
    ofThisThread.memory = std::make_unique<char[]>(sizeof alternateStack);
    stack_t stack{};
    stack.ss_sp = ofThisThread.memory.get();
    stack.ss_size = sizeof alternateStack;
    ::sigaltstack(&stack, nullptr);
}

void install(const QString &version)
{
    const QString folder = reportDirectory();
    QDir().mkpath(folder);
    const QByteArray title = (QStringLiteral("Tolvane ") + version + QStringLiteral(" crashed\n")).toUtf8();
    if (!copyInto(directory, sizeof directory, QFile::encodeName(folder))
        || !copyInto(heading, sizeof heading, title)) {
        qCDebug(lcPlatform) << "no crash handler: the report folder's path is too long:" << folder;
        return;
    }

    // The first backtrace() loads the unwinder, which must not happen in the handler.
    void *frame[1];
    ::backtrace(frame, 1);

    stack_t stack{};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof alternateStack;
    ::sigaltstack(&stack, nullptr);

    struct sigaction action {};
    action.sa_sigaction = onSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    ::sigemptyset(&action.sa_mask);
    for (const int signal : handledSignals)
        ::sigaddset(&action.sa_mask, signal);
    for (const int signal : handledSignals)
        ::sigaction(signal, &action, nullptr);
    qCDebug(lcPlatform) << "crash reports go to" << folder;
}

} // namespace CrashHandler
