// Times Scanner::scan against `du -s --apparent-size` over the same tree,
// alternating the two, in wall-clock and in processor time (user + system;
// steadier on a shared machine), and reports the scan's peak memory.
//   bench_scan ROOT [REPETITIONS]

#include "engine/Scanner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Times {
    std::vector<double> wall, cpu; // milliseconds
};

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double milliseconds(const rusage &usage)
{
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
           + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

// One run of du, its output thrown away.
void timeDu(const std::string &root, Times &times)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const char *argv[] = {"du", "-s", "--apparent-size", root.c_str(), nullptr};
    const auto start = Clock::now();
    pid_t child = 0;
    if (posix_spawnp(&child, "du", &actions, nullptr, const_cast<char **>(argv), environ) != 0) {
        std::perror("du");
        std::exit(1);
    }
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    times.wall.push_back(millisecondsSince(start));
    times.cpu.push_back(milliseconds(usage));
    posix_spawn_file_actions_destroy(&actions);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "du failed\n");
        std::exit(1);
    }
}

size_t timeScan(const std::string &root, Times &times)
{
    // The whole process: the scan works on threads of its own.
    rusage before{}, after{};
    ::getrusage(RUSAGE_SELF, &before);
    const auto start = Clock::now();
    const size_t found = Scanner::scan(root).size();
    times.wall.push_back(millisecondsSince(start));
    ::getrusage(RUSAGE_SELF, &after);
    times.cpu.push_back(milliseconds(after) - milliseconds(before));
    return found;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double best(const std::vector<double> &values) { return *std::min_element(values.begin(), values.end()); }

void report(const char *what, const Times &times)
{
    std::printf("  %-22s wall best %7.1f median %7.1f ms   cpu best %7.1f median %7.1f ms\n", what, best(times.wall),
                median(times.wall), best(times.cpu), median(times.cpu));
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_scan ROOT [REPETITIONS]\n");
        return 2;
    }
    const std::string root = argv[1];
    const int repetitions = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;

    // Warm the cache with one of each before anything is timed.
    Times warmUp, scan, du;
    timeDu(root, warmUp);
    timeScan(root, warmUp);

    size_t found = 0;
    for (int i = 0; i < repetitions; ++i) {
        found = timeScan(root, scan);
        timeDu(root, du);
    }

    rusage self{};
    ::getrusage(RUSAGE_SELF, &self);
    std::printf("  %zu items found, %d repetitions each\n", found, repetitions);
    report("Scanner::scan", scan);
    report("du -s --apparent-size", du);
    std::printf(
        "  ratio scan/du          wall best %.2fx median %.2fx   cpu best %.2fx median %.2fx   (target <= 1.1x)\n",
        best(scan.wall) / best(du.wall), median(scan.wall) / median(du.wall), best(scan.cpu) / best(du.cpu),
        median(scan.cpu) / median(du.cpu));
    // Linux carries a spawning parent's peak into its child's figure, so
    // du's own peak cannot be read from here.
    std::printf("  peak resident memory   %.1f MB (the whole bench process: Qt, warm-up and every scan)\n",
                self.ru_maxrss / 1024.0);
    return 0;
}
