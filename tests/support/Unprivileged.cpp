/*
 * Lets a test running as root do part of its work as an ordinary user; without root the steps do
 * nothing or call straight through. run() forks, drops in the child and brings the text back over
 * a pipe, and handOver() prepares files for such a user. For a program to be launched, a Reach is
 * made in the parent and entered in the child while it is still root, as mounting needs, with
 * drop() after it.
 */
#include "Unprivileged.h"

#include <QThreadPool>

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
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
    // For /tmp/a/b this opens /tmp/a and /tmp. Only the execute bit is added, which lets others
    // pass through a folder without listing it.
    for (fs::path p = fs::absolute(path).parent_path(); p != p.root_path(); p = p.parent_path()) {
        const auto perms = fs::status(p).permissions();
        fs::permissions(p, perms | fs::perms::others_exec, fs::perm_options::replace);
    }
    // lchown changes a link itself; chown would give away its target.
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
    // Groups go first, because after the user is changed the process may no longer change them.
    // Setting the real, effective and saved ids together leaves no way back to root.
    return !isRoot()
           || (::setgroups(0, nullptr) == 0 && ::setresgid(nobody, nobody, nobody) == 0
               && ::setresuid(nobody, nobody, nobody) == 0);
}

Reach::Reach(const std::filesystem::path &program)
{
    if (!isRoot())
        return;
    namespace fs = std::filesystem;
    const fs::path absolute = fs::absolute(program).lexically_normal();
    fs::path at = absolute.root_path();
    // Walks down from the root to the first folder others can't pass. For /root/b/app with /root
    // closed, closed_ is /root and next_ becomes /root/b. The program's own permissions aren't
    // looked at.
    for (const fs::path &part : absolute.relative_path()) {
        const fs::path next = at / part;
        if (next == absolute)
            break;
        if ((fs::status(next).permissions() & fs::perms::others_exec) == fs::perms::none) {
            closed_ = next.native();
            break;
        }
        at = next;
    }
    if (closed_.empty())
        return;
    const fs::path next = fs::path(closed_) / absolute.lexically_relative(closed_).begin()->native();
    next_ = next.native();
    nextIsFolder_ = fs::is_directory(next);
    // A number the child's descriptor of next_ takes: one opened before the
    // namespace is the child's own names a mount of the old one, which can't be bound.
    fd_ = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    source_ = "/proc/self/fd/" + std::to_string(fd_);
}

Reach::~Reach()
{
    if (fd_ >= 0)
        ::close(fd_);
}

// Only system calls on strings made before the fork.
bool Reach::enter() const
{
    if (closed_.empty())
        return true;
    // The new namespace is made private, since mounts could otherwise spread back to the parent's
    // where mounts are shared.
    if (fd_ < 0 || ::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return false;
    // Opened before the tmpfs hides it, then moved onto fd_, the number that source_ names.
    const int next = ::open(next_.c_str(), O_PATH | O_CLOEXEC);
    if (next < 0 || ::dup3(next, fd_, O_CLOEXEC) < 0 || ::close(next) != 0
        || ::mount("tmpfs", closed_.c_str(), "tmpfs", 0, "mode=0755") != 0)
        return false;
    // A bind mount needs a target of the same kind as its source, a folder for a folder and a file
    // for a file.
    if (nextIsFolder_) {
        if (::mkdir(next_.c_str(), 0755) != 0)
            return false;
    } else {
        const int file = ::open(next_.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0755);
        if (file < 0)
            return false;
        ::close(file);
    }
    return ::mount(source_.c_str(), next_.c_str(), nullptr, MS_BIND | MS_REC, nullptr) == 0;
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
            // An exception must not leave the child, which would carry on as a second copy of the
            // test.
            try {
                result = fn();
            } catch (const std::exception &error) {
                result = std::string("threw: ") + error.what();
            }
        }
        // write() may take only part of the text, so it goes on from where it stopped. _exit()
        // then skips the exit handlers and static destructors inherited from the parent.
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
    // Read to the end before waiting: a child with more text than the pipe holds blocks until it
    // is read, so waiting first would hang. The end is seen only because the parent closed its own
    // write end.
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        result.append(buffer, size_t(n));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by a signal counts as crashed, and any text it sent is dropped.
    if (!WIFEXITED(status))
        return "crashed";
    return result;
}

} // namespace Unprivileged
