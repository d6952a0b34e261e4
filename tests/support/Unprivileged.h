#pragma once

#include <filesystem>
#include <functional>
#include <string>

// Permission cases mean nothing to root, and CI runs as root. These run a
// piece of a test as an ordinary user instead.
namespace Unprivileged {

// The user the cases run as: nobody when we are root, else ourselves.
unsigned uid();

// Makes path and everything beneath it belong to uid(), and lets uid() reach
// it through its ancestors (temporary folders are private to their owner).
void handOver(const std::filesystem::path &path);

// Drops this process to uid() for good, when root; false if it could not.
// For a child about to run a program (QProcess's child process modifier).
bool drop();

// Lets a child about to drop to uid() reach a program whose folders are
// closed to others, as a clone in /root or in a mktemp -d folder is: the
// child mounts, in a mount namespace of its own, an open folder over the
// first closed one and binds the way down to the program in it, so that the
// program runs from the very path it was built at. Made in the parent,
// entered in the child before drop().
class Reach {
public:
    explicit Reach(const std::filesystem::path &program);
    ~Reach();
    Reach(const Reach &) = delete;
    Reach &operator=(const Reach &) = delete;

    // In the child: false if the folders could not be laid.
    bool enter() const;

private:
    std::string closed_; // empty: nothing to do
    std::string next_; // the entry of closed_ on the way down
    bool nextIsFolder_ = true;
    std::string source_; // next_ as it was, through the descriptor fd_
    int fd_ = -1;
};

// Runs fn in a forked child that has dropped to uid() (or directly, when not
// root) and returns what fn returned; "crashed" if the child died.
std::string run(const std::function<std::string()> &fn);

} // namespace Unprivileged
