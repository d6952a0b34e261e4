// Times Zipper::zip + Zipper::check against the raw `zip -r -y` + `unzip -tqq`
// on the same folder, and Unzipper::unzip against the raw `unzip -o -d` on the
// same zip, alternating the two after one untimed round of each; wall-clock
// and processor time (user + system, the tools' included; steadier on a shared
// machine). Or reports the peak memory of zipping and checking one folder,
// and the time of the comparison repeated before the folder is removed.
//   bench_archive zip FOLDER [ROUNDS]     leaves FOLDER.zip, our last zip
//   bench_archive unzip ZIP [ROUNDS]      ZIP alone in its folder
//   bench_archive memory FOLDER

#include "engine/Unzipper.h"
#include "engine/Zipper.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char **environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Times {
    std::vector<double> wall, cpu; // seconds
};

double cpuSeconds(int who)
{
    rusage usage{};
    ::getrusage(who, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
           + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Times work, counting this process's processor time and that of the
// children it reaps.
void measure(Times &times, const std::function<void()> &work)
{
    const double cpuBefore = cpuSeconds(RUSAGE_SELF) + cpuSeconds(RUSAGE_CHILDREN);
    const auto start = Clock::now();
    work();
    times.wall.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    times.cpu.push_back(cpuSeconds(RUSAGE_SELF) + cpuSeconds(RUSAGE_CHILDREN) - cpuBefore);
}

// Runs a tool as ZipRun would (stdin from /dev/null, the same locale) but
// with its output thrown away; exits the bench if it fails.
void runTool(const fs::path &directory, std::vector<std::string> arguments)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    std::vector<char *> argv;
    for (std::string &argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<std::string> environment{"LC_ALL=C.UTF-8"};
    for (char **variable = environ; *variable; ++variable)
        if (!std::string_view(*variable).starts_with("LC_ALL="))
            environment.emplace_back(*variable);
    std::vector<char *> envp;
    for (std::string &variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    pid_t pid = 0;
    int status = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0
        || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed\n", arguments[0].c_str());
        std::exit(1);
    }
    posix_spawn_file_actions_destroy(&actions);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

struct Step {
    const char *name;
    std::function<void()> work;
};

// One side of a comparison: its steps, each timed on its own, and their sum;
// prepare clears the previous round's result, untimed.
struct Side {
    Side(std::function<void()> prepare, std::vector<Step> steps)
        : prepare(std::move(prepare)), steps(std::move(steps)), times(this->steps.size())
    {
    }

    std::function<void()> prepare;
    std::vector<Step> steps;
    std::vector<Times> times;
    Times total;

    void run(bool timed)
    {
        prepare();
        Times round;
        for (size_t i = 0; i < steps.size(); ++i)
            measure(timed ? times[i] : round, steps[i].work);
        if (timed) {
            double wall = 0, cpu = 0;
            for (const Times &step : times) {
                wall += step.wall.back();
                cpu += step.cpu.back();
            }
            total.wall.push_back(wall);
            total.cpu.push_back(cpu);
        }
    }
};

void report(const char *what, const Times &times)
{
    std::printf("  %-34s wall median %8.2f s   cpu median %8.2f s\n", what, median(times.wall), median(times.cpu));
}

void reportRatio(const std::string &what, const Times &ours, const Times &raw, const char *target = "")
{
    std::printf("  %-34s wall %.3fx   cpu %.3fx%s\n", what.c_str(), median(ours.wall) / median(raw.wall),
                median(ours.cpu) / median(raw.cpu), target);
}

// Alternates the two sides, after one untimed round of each to warm the
// cache, then reports every step, the sums and their ratios.
void compare(int rounds, Side ours, Side raw)
{
    raw.run(false);
    ours.run(false);
    for (int i = 0; i < rounds; ++i) {
        raw.run(true);
        ours.run(true);
    }
    std::printf("  %d rounds each\n", rounds);
    for (const Side *side : {&ours, &raw})
        for (size_t i = 0; i < side->steps.size(); ++i)
            report(side->steps[i].name, side->times[i]);
    for (size_t i = 0; i < ours.steps.size() && ours.steps.size() > 1; ++i)
        reportRatio(std::string("ratio ") + ours.steps[i].name + " / " + raw.steps[i].name, ours.times[i],
                    raw.times[i]);
    reportRatio("ratio (all)", ours.total, raw.total, "   (target <= 1.05x)");
}

[[noreturn]] void refuseSetAside(const fs::path &path)
{
    std::fprintf(stderr, "%s is in the way\n", path.c_str());
    std::exit(1);
}

int benchZip(const fs::path &folder, int rounds)
{
    const fs::path parent = folder.parent_path();
    const std::string name = folder.filename();
    const fs::path zip = parent / (name + ".zip");
    const fs::path rawZip = parent / ".raw-bench.zip";
    std::optional<PendingZip> pending;
    Side ours{[&] {
                  pending.reset();
                  fs::remove(zip);
              },
              {{"Zipper::zip", [&] { pending.emplace(Zipper::zip(folder, {}, {})); }},
               {"Zipper::check + install", [&] {
                    Zipper::check(pending->zip(), folder, {});
                    Zipper::install(*pending, folder, refuseSetAside);
                }}}};
    Side raw{[&] { fs::remove(rawZip); },
             {{"zip -r -y",
               [&] {
                   runTool(parent, {"/usr/bin/zip", "-r", "-y", rawZip.filename(), name});
               }},
              {"unzip -tqq", [&] {
                   runTool(parent, {"/usr/bin/unzip", "-tqq", rawZip.filename()});
               }}}};
    compare(rounds, std::move(ours), std::move(raw));
    std::printf("  %.0f MB zip\n", double(fs::file_size(zip)) / 1e6);
    fs::remove(rawZip);
    return 0;
}

int benchUnzip(const fs::path &zip, int rounds)
{
    const fs::path parent = zip.parent_path();
    const fs::path restored = parent / zip.stem();
    const fs::path rawFolder = parent / "raw-bench";
    Side ours{[&] { fs::remove_all(restored); },
              {{"Unzipper::unzip", [&] { Unzipper::unzip(zip, refuseSetAside, {}, {}); }}}};
    Side raw{[&] { fs::remove_all(rawFolder); },
             {{"unzip -o -d", [&] {
                   runTool(parent, {"/usr/bin/unzip", "-o", zip.filename(), "-d", rawFolder.filename()});
               }}}};
    compare(rounds, std::move(ours), std::move(raw));
    fs::remove_all(rawFolder);
    fs::remove_all(restored);
    return 0;
}

// This process's peak resident memory so far, in kB.
long peakKilobytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:"))
            return std::atol(line.c_str() + 6);
    return 0;
}

int benchMemory(const fs::path &folder)
{
    const long before = peakKilobytes();
    const auto start = Clock::now();
    const FolderRecord record = FolderRecord::take(folder, {});
    const double recording = std::chrono::duration<double>(Clock::now() - start).count();
    PendingZip pending = Zipper::zip(folder, {}, {});
    const long afterZip = peakKilobytes();
    Zipper::check(pending.zip(), folder, {});
    Zipper::install(pending, folder, refuseSetAside);
    const long afterCheck = peakKilobytes();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    // What item processing does before the folder goes: one rename takes it
    // from its path, then it is compared with the zip and the record.
    const fs::path zip = folder.parent_path() / (folder.filename().native() + ".zip");
    const fs::path aside = folder.parent_path() / ".bench-aside";
    const auto moveStart = Clock::now();
    fs::rename(folder, aside);
    const double move = std::chrono::duration<double>(Clock::now() - moveStart).count();
    const auto recheckStart = Clock::now();
    const std::optional<Phrase> found = Zipper::differences(zip, aside, folder.filename().native(), &record, {});
    const double recheck = std::chrono::duration<double>(Clock::now() - recheckStart).count();
    fs::rename(aside, folder);
    fs::remove(zip);
    if (found)
        std::fprintf(stderr, "the check found: %s\n", found->english().c_str());

    std::printf("  record + zip + check in %.1f s (the record of every file's stamps: %.2f s)\n", seconds, recording);
    std::printf("  before removal: the move aside in %.4f s, the check again with the record in %.2f s\n", move,
                recheck);
    std::printf(
        "  peak resident memory: %.1f MB before, %.1f MB after record and zip, %.1f MB after check (+%.1f MB)\n",
        before / 1024.0, afterZip / 1024.0, afterCheck / 1024.0, (afterCheck - before) / 1024.0);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    const std::string mode = argc > 2 ? argv[1] : "";
    const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 3;
    if (mode == "zip")
        return benchZip(argv[2], rounds);
    if (mode == "unzip")
        return benchUnzip(argv[2], rounds);
    if (mode == "memory")
        return benchMemory(argv[2]);
    std::fprintf(stderr, "usage: bench_archive zip FOLDER [ROUNDS] | unzip ZIP [ROUNDS] | memory FOLDER\n");
    return 2;
}
