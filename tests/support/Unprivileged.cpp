#include "Unprivileged.h"

#include <QThreadPool>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <exception>

namespace {

constexpr unsigned nobody = 65534;

bool isRoot() { return ::geteuid() == 0; }

} // namespace

namespace Unprivileged {

unsigned uid() { return isRoot() ? nobody : ::geteuid(); }

void handOver(const std::filesystem::path &path)
{
    if (!isRoot())
        return;
    namespace fs = std::filesystem;
    for (fs::path p = fs::absolute(path).parent_path(); p != p.root_path(); p = p.parent_path()) {
        const auto perms = fs::status(p).permissions();
        fs::permissions(p, perms | fs::perms::others_exec, fs::perm_options::replace);
    }
    if (::lchown(path.c_str(), nobody, nobody) != 0)
        std::perror("lchown");
    if (fs::is_directory(fs::symlink_status(path))) {
        for (const auto &entry : fs::recursive_directory_iterator(path))
            if (::lchown(entry.path().c_str(), nobody, nobody) != 0)
                std::perror("lchown");
    }
}

bool drop()
{
    return !isRoot()
           || (::setgroups(0, nullptr) == 0 && ::setresgid(nobody, nobody, nobody) == 0
               && ::setresuid(nobody, nobody, nobody) == 0);
}

std::string run(const std::function<std::string()> &fn)
{
    if (!isRoot())
        return fn();

    // The child has only this thread: a pool thread idle here at the fork
    // would be handed the child's background work and never run it.
    QThreadPool::globalInstance()->waitForDone();
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return "pipe failed";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        std::string result;
        if (!drop()) {
            result = "could not drop privileges";
        } else {
            try {
                result = fn();
            } catch (const std::exception &error) {
                result = std::string("threw: ") + error.what();
            }
        }
        for (size_t written = 0; written < result.size();) {
            const ssize_t n = ::write(pipeEnds[1], result.data() + written, result.size() - written);
            if (n <= 0)
                break;
            written += size_t(n);
        }
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    std::string result;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        result.append(buffer, size_t(n));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status))
        return "crashed";
    return result;
}

} // namespace Unprivileged
