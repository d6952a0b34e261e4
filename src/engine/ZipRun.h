#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stop_token>
#include <string>
#include <vector>

// Told the number of progress lines seen so far; called on the reader thread.
using Progress = std::function<void(std::int64_t)>;

// One run of one external archiver: a spawned child (no shell) with stdin on
// /dev/null and stdout and stderr on one pipe, a reader thread that counts
// progress lines and keeps the last 20 other lines, and a wait that ends only
// when the tool has exited and its output is drained. A stop request on the
// waiting caller's token sends SIGTERM, then SIGKILL 3 seconds later.
class ZipRun {
public:
    struct Result {
        int status = -1; // exit status, or the signal number if it was killed
        std::vector<std::string> messages; // last 20 non-progress lines, oldest first
    };

    ZipRun(std::filesystem::path executable, std::filesystem::path workingDirectory, std::vector<std::string> arguments,
           std::vector<std::string> counting, Progress progress = {});
    ~ZipRun();
    ZipRun(const ZipRun &) = delete;
    ZipRun &operator=(const ZipRun &) = delete;

    // Throws SystemError when the tool cannot be started.
    Result run(std::stop_token stop);
    // Asks a running tool to end; safe at any time, from any thread.
    void stop();

private:
    struct State;
    std::shared_ptr<State> state_;
};
