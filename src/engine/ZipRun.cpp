#include "engine/ZipRun.h"

#include "engine/ChildProcess.h"

#include <QString>

#include <algorithm>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <optional>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace std::chrono_literals;

struct ZipRun::State {
    std::filesystem::path executable;
    std::filesystem::path workingDirectory;
    std::vector<std::string> arguments;
    std::vector<QString> counting;
    Progress progress;

    // Guards everything up to the reader's own fields. A signal is sent only
    // under it and only while `reaped` is false, and the reap happens under
    // it, so a signal can never reach a process that reused the tool's pid.
    std::mutex lock;
    std::condition_variable changed;
    pid_t pid = 0; // set once the tool has started
    bool reaped = false;
    std::optional<int> exitStatus;
    bool outputDone = false;
    std::thread delayedKill;

    // Written by the reader thread alone; read by the waiter after
    // `outputDone`, which the reader sets last, under `lock`.
    std::int64_t count = 0;
    std::vector<std::string> messages;

    void readOutput(int fd);
    void handleLine(std::string_view line);
    void waitForExit();
    void killLater();
    void joinDelayedKill();
};

namespace {

constexpr std::size_t chunkSize = 65'536;
constexpr std::size_t messageLimit = 20;
constexpr auto progressInterval = 100ms;
constexpr auto killDelay = 3s;
constexpr auto outputGathering = 10ms;

// Spaces, tabs and the other Unicode space separators; not CR or LF.
bool isHorizontalSpace(QChar c) { return c == u'\t' || c.category() == QChar::Separator_Space; }

QStringView trimmedHorizontally(QStringView text)
{
    while (!text.isEmpty() && isHorizontalSpace(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isHorizontalSpace(text.back()))
        text.chop(1);
    return text;
}

// Returns when every writer has closed the pipe (the tool has ended) or
// after `limit`, whichever comes first.
void waitForHangUp(int fd, std::chrono::milliseconds limit)
{
    pollfd hangUp{fd, 0, 0}; // no events asked: poll reports only POLLHUP and POLLERR
    while (::poll(&hangUp, 1, int(limit.count())) < 0 && errno == EINTR) {
    }
}

} // namespace

ZipRun::ZipRun(std::filesystem::path executable, std::filesystem::path workingDirectory,
               std::vector<std::string> arguments, std::vector<std::string> counting, Progress progress)
    : state_(std::make_shared<State>())
{
    state_->executable = std::move(executable);
    state_->workingDirectory = std::move(workingDirectory);
    state_->arguments = std::move(arguments);
    for (const std::string &prefix : counting)
        state_->counting.push_back(QString::fromStdString(prefix));
    state_->progress = std::move(progress);
}

// run() joins every thread it started before it returns or throws.
ZipRun::~ZipRun() = default;

ZipRun::Result ZipRun::run(std::stop_token stop)
{
    State &s = *state_;
    // Forks on this thread, which then waits here for the tool's whole life:
    // the tool's parent-death signal is tied to it.
    const ChildProcess::Started started = ChildProcess::spawn(s.executable, s.workingDirectory, s.arguments);
    {
        std::lock_guard guard(s.lock);
        s.pid = started.pid;
    }

    std::thread reader;
    try {
        reader = std::thread([&s, fd = started.output] { s.readOutput(fd); });
    } catch (...) {
        ::close(started.output);
        {
            std::lock_guard guard(s.lock);
            ::kill(s.pid, SIGKILL);
        }
        s.waitForExit();
        s.joinDelayedKill();
        throw;
    }

    {
        const std::stop_callback onStop(stop, [this] { this->stop(); });
        s.waitForExit();
        std::unique_lock guard(s.lock);
        s.changed.wait(guard, [&s] { return s.outputDone; });
    }
    reader.join();
    s.joinDelayedKill();

    std::lock_guard guard(s.lock);
    return {s.exitStatus.value_or(-1), s.messages};
}

void ZipRun::stop()
{
    State &s = *state_;
    std::lock_guard guard(s.lock);
    if (s.pid == 0 || s.reaped)
        return;
    ::kill(s.pid, SIGTERM);
    if (!s.delayedKill.joinable())
        s.delayedKill = std::thread([&s] { s.killLater(); });
}

// Learns of the exit without reaping, then reaps under `lock`.
void ZipRun::State::waitForExit()
{
    siginfo_t info{};
    int waited;
    do
        waited = ::waitid(P_PID, id_t(pid), &info, WEXITED | WNOWAIT);
    while (waited < 0 && errno == EINTR);

    std::lock_guard guard(lock);
    // ECHILD: someone else reaped the tool (SIGCHLD ignored); no status then.
    if (waited == 0 && ::waitpid(pid, nullptr, WNOHANG) == pid)
        exitStatus = info.si_status; // the exit status, or the signal's number
    reaped = true;
    changed.notify_all();
}

void ZipRun::State::killLater()
{
    std::unique_lock guard(lock);
    if (!changed.wait_for(guard, killDelay, [this] { return reaped; }))
        ::kill(pid, SIGKILL);
}

// Once the tool is reaped no delayed kill can start, and one that is
// waiting wakes at once.
void ZipRun::State::joinDelayedKill()
{
    std::thread killer;
    {
        std::lock_guard guard(lock);
        killer = std::move(delayedKill);
    }
    if (killer.joinable())
        killer.join();
}

void ZipRun::State::readOutput(int fd)
{
    auto lastReport = std::chrono::steady_clock::now();
    std::string buffer;
    std::string chunk(chunkSize, '\0');
    for (;;) {
        const ssize_t n = ::read(fd, chunk.data(), chunk.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        buffer.append(chunk.data(), std::size_t(n));
        std::size_t start = 0;
        for (std::size_t end; (end = buffer.find('\n', start)) != std::string::npos; start = end + 1)
            handleLine(std::string_view(buffer).substr(start, end - start));
        buffer.erase(0, start);

        const auto now = std::chrono::steady_clock::now();
        if (now - lastReport >= progressInterval) {
            if (progress)
                progress(count);
            lastReport = now;
        }
        // The tools write a few bytes per file; waking for each write costs
        // more than the tool itself on many small files. Let output gather
        // when the pipe had less than a chunk (progress is reported at most
        // every 100 ms anyway), but not past the tool's end.
        if (std::size_t(n) < chunk.size())
            waitForHangUp(fd, outputGathering);
    }
    if (!buffer.empty())
        handleLine(buffer);
    ::close(fd);
    if (progress)
        progress(count);

    std::lock_guard guard(lock);
    outputDone = true;
    changed.notify_all();
}

void ZipRun::State::handleLine(std::string_view line)
{
    const QString decoded = QString::fromUtf8(line.data(), qsizetype(line.size())); // bad bytes become U+FFFD
    const QStringView text = trimmedHorizontally(decoded);
    const bool progressLine =
        std::any_of(counting.begin(), counting.end(), [&](const QString &prefix) { return text.startsWith(prefix); });
    if (progressLine)
        ++count;
    // unzip reports a damaged entry at the end of that entry's progress line;
    // without it the failure would only say "Archive: …".
    if (text.isEmpty() || (progressLine && !text.contains(u"bad CRC")))
        return;
    messages.push_back(text.toString().toStdString());
    if (messages.size() > messageLimit)
        messages.erase(messages.begin());
}
