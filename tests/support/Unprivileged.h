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

// Runs fn in a forked child that has dropped to uid() (or directly, when not
// root) and returns what fn returned; "crashed" if the child died.
std::string run(const std::function<std::string()> &fn);

} // namespace Unprivileged
