#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

// Starting an external tool without a shell, for ZipRun.
namespace ChildProcess {

struct Started {
    pid_t pid; // not yet reaped; the caller must wait for it
    int output; // read end of the one pipe carrying the tool's stdout and stderr
};

// Forks on the calling thread and execs `executable` with `arguments` in
// `workingDirectory`: stdin on /dev/null, stdout and stderr on one pipe, no
// other descriptor inherited, LC_ALL=C.UTF-8, SIGPIPE ignored, SIGTERM when
// this process dies.
// Returns once the exec has succeeded. Throws SystemError when the tool
// cannot be started; the failed child is reaped by then.
Started spawn(const std::filesystem::path &executable, const std::filesystem::path &workingDirectory,
              const std::vector<std::string> &arguments);

} // namespace ChildProcess
