#include "engine/ChildProcess.h"

#include "core/SystemError.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ChildProcess {
namespace {

// What the child writes to the status pipe when it cannot exec the tool.
struct Failure {
    enum Step : int { prepare, changeDirectory, execute } step;
    int error;
};

[[noreturn]] void fail(int statusPipe, Failure::Step step)
{
    const Failure failure{step, errno};
    [[maybe_unused]] ssize_t written = ::write(statusPipe, &failure, sizeof failure);
    ::_exit(127);
}

// Runs between vfork and exec, on Tolvane's memory: async-signal-safe calls
// only, nothing written but this function's own locals.
[[noreturn]] void becomeTool(pid_t parent, const char *executable, const char *workingDirectory, char *const *argv,
                             char *const *envp, int input, int output, int statusPipe)
{
    // Ends the tool if Tolvane dies. Strictly, the signal comes when the
    // forking thread ends; that thread waits in ZipRun::run for the tool's
    // whole life, so it comes when the tool is no longer wanted.
    if (::prctl(PR_SET_PDEATHSIG, SIGTERM) != 0)
        fail(statusPipe, Failure::prepare);
    if (::getppid() != parent) // died before the line above took effect
        ::_exit(127);
    // A session of its own has no controlling terminal: unzip can't open
    // /dev/tty to ask for a password nobody sees, and a run hang on it.
    if (::setsid() < 0)
        fail(statusPipe, Failure::prepare);

    // All signals are blocked since the vfork. Handlers are the parent's code,
    // so set them back to the default before unblocking; SIGTERM must work
    // even if it was ignored, or Cancel could not reach the tool. SIGPIPE is
    // ignored (and stays so across exec): when Tolvane dies its end of the
    // pipe closes before the tool gets its SIGTERM, and a tool killed by
    // SIGPIPE in that gap would leave its scratch files behind.
    for (int signal = 1; signal < NSIG; ++signal) {
        struct sigaction action {};
        if (::sigaction(signal, nullptr, &action) != 0)
            continue;
        if (signal == SIGTERM || signal == SIGPIPE || (action.sa_handler != SIG_DFL && action.sa_handler != SIG_IGN)) {
            action = {};
            action.sa_handler = signal == SIGPIPE ? SIG_IGN : SIG_DFL;
            ::sigaction(signal, &action, nullptr);
        }
    }
    sigset_t none;
    ::sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);

    if (::chdir(workingDirectory) != 0)
        fail(statusPipe, Failure::changeDirectory);

    // Lift our descriptors above 2 first, so the dup2 calls below cannot
    // overwrite one of them when Tolvane was started with 0, 1 or 2 closed.
    const int liftedStatus = ::fcntl(statusPipe, F_DUPFD_CLOEXEC, 3);
    if (liftedStatus < 0)
        fail(statusPipe, Failure::prepare);
    statusPipe = liftedStatus;
    input = ::fcntl(input, F_DUPFD_CLOEXEC, 3);
    output = ::fcntl(output, F_DUPFD_CLOEXEC, 3);
    if (input < 0 || output < 0 || ::dup2(input, 0) < 0 || ::dup2(output, 1) < 0 || ::dup2(output, 2) < 0)
        fail(statusPipe, Failure::prepare);
    // Whatever else this process has open (other threads need not use
    // O_CLOEXEC) closes at exec; the status pipe with it.
    if (::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) != 0)
        fail(statusPipe, Failure::prepare);

    ::execve(executable, argv, envp);
    fail(statusPipe, Failure::execute);
}

// A fixed environment, not the user's: zip and unzip take options from
// ZIP, ZIPOPT, UNZIP, UNZIPOPT, ZIPINFO and ZIPINFOOPT (UNZIP=-: lets a zip
// write outside its folder, ZIPOPT=-m deletes what was zipped). In C.UTF-8
// they carry file names through byte for byte (composed or decomposed
// accents, bytes that are not UTF-8), whatever the user's own locale; TZ
// stays, as the zip's DOS times are local times.
std::vector<std::string> toolEnvironment()
{
    std::vector<std::string> environment{"LC_ALL=C.UTF-8", "PATH=/usr/bin:/bin"};
    if (const char *zone = std::getenv("TZ"))
        environment.push_back(std::string("TZ=") + zone);
    return environment;
}

std::vector<char *> pointers(std::vector<std::string> &strings)
{
    std::vector<char *> result;
    for (std::string &string : strings)
        result.push_back(string.data());
    result.push_back(nullptr);
    return result;
}

void reap(pid_t pid)
{
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
}

} // namespace

Started spawn(const std::filesystem::path &executable, const std::filesystem::path &workingDirectory,
              const std::vector<std::string> &arguments)
{
    // Everything the child needs is allocated before the vfork.
    std::vector<std::string> argumentStrings{executable.native()};
    argumentStrings.insert(argumentStrings.end(), arguments.begin(), arguments.end());
    std::vector<char *> argv = pointers(argumentStrings);
    std::vector<std::string> environmentStrings = toolEnvironment();
    std::vector<char *> envp = pointers(environmentStrings);

    int output[2];
    if (::pipe2(output, O_CLOEXEC) != 0)
        throw SystemError(errno, executable);
    int status[2];
    if (::pipe2(status, O_CLOEXEC) != 0) {
        const int error = errno;
        ::close(output[0]);
        ::close(output[1]);
        throw SystemError(error, executable);
    }
    const int input = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (input < 0) {
        const int error = errno;
        for (int fd : {output[0], output[1], status[0], status[1]})
            ::close(fd);
        throw SystemError(error, std::filesystem::path("/dev/null"));
    }

    sigset_t all, previous;
    ::sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, &previous);
    const pid_t parent = ::getpid();
    // vfork, as posix_spawn does: the child borrows our memory until its exec.
    // A fork would mark every page of a large process copy-on-write, and each
    // page written after it (the window's next paint, the next scan) would
    // pay a fault of its own.
    const pid_t pid = ::vfork();
    if (pid == 0)
        becomeTool(parent, executable.c_str(), workingDirectory.c_str(), argv.data(), envp.data(), input, output[1],
                   status[1]);
    const int spawnError = errno;
    ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    for (int fd : {input, output[1], status[1]})
        ::close(fd);
    if (pid < 0) {
        ::close(output[0]);
        ::close(status[0]);
        throw SystemError(spawnError, executable);
    }

    // The status pipe closes at a successful exec and carries a Failure
    // otherwise (a write this small reaches the pipe whole).
    Failure failure{};
    ssize_t got;
    do
        got = ::read(status[0], &failure, sizeof failure);
    while (got < 0 && errno == EINTR);
    const int readError = errno;
    ::close(status[0]);
    if (got == 0)
        return {pid, output[0]};

    ::close(output[0]);
    if (got != ssize_t(sizeof failure)) {
        // Cannot tell whether the tool started: make sure it does not run on
        // unwatched. The child is not reaped yet, so its pid is still its own.
        ::kill(pid, SIGKILL);
        reap(pid);
        throw SystemError(got < 0 ? readError : EIO, executable);
    }
    reap(pid);
    throw SystemError(failure.error, failure.step == Failure::changeDirectory ? workingDirectory : executable);
}

} // namespace ChildProcess
