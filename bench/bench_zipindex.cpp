// Times ZipIndex::entries against `unzip -Z1` listing the same zip, both
// alternately, and prints the medians and their ratio.
// bench_zipindex ZIP [ROUNDS]
#include "engine/ZipIndex.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

// Declared here because POSIX leaves this to the program; posix_spawn needs it to hand the child
// this process's environment.
extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Needs at least one time. For an even count it takes the upper of the two middle values, so four
// times give the third smallest.
double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Runs unzip -Z1 with its listing sent to the file at output.
void listWithUnzip(const char *zip, const char *output)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Becomes the child's standard output. O_TRUNC empties the file each round, so at the end it
    // holds the last listing alone.
    posix_spawn_file_actions_addopen(&actions, 1, output, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    char unzip[] = "/usr/bin/unzip", z1[] = "-Z1";
    char *argv[] = {unzip, z1, const_cast<char *>(zip), nullptr};
    pid_t pid = 0;
    int status = 0;
    // The order matters: waitpid needs the pid of a successful spawn, and the exit status means
    // something only after a normal exit.
    if (posix_spawn(&pid, unzip, &actions, nullptr, argv, environ) != 0 || waitpid(pid, &status, 0) != pid
        || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "unzip -Z1 %s failed\n", zip);
        std::exit(1);
    }
    posix_spawn_file_actions_destroy(&actions);
}

std::size_t lines(const char *path)
{
    std::size_t count = 0;
    if (FILE *file = std::fopen(path, "r")) {
        for (int c; (c = std::fgetc(file)) != EOF;)
            count += c == '\n';
        std::fclose(file);
    }
    return count;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_zipindex ZIP [ROUNDS]\n");
        return 2;
    }
    const char *zip = argv[1];
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 9;
    const std::string listing = std::string(zip) + ".list";

    std::vector<double> index, unzip;
    std::size_t count = 0;
    for (int round = 0; round < rounds; ++round) {
        auto start = Clock::now();
        // The temporary result is destroyed within this statement, so the time includes freeing
        // the entries as well as reading them.
        count = ZipIndex::entries(zip).size();
        index.push_back(seconds(start));

        start = Clock::now();
        listWithUnzip(zip, listing.c_str());
        // This time includes starting the process and writing the listing, not just reading the
        // zip.
        unzip.push_back(seconds(start));
    }
    // Counts are compared, not names. On a mismatch the listing stays on disk, since the return
    // comes before its removal.
    if (lines(listing.c_str()) != count) {
        std::fprintf(stderr, "ZipIndex read %zu entries, unzip listed %zu\n", count, lines(listing.c_str()));
        return 1;
    }
    std::remove(listing.c_str());

    const double ours = median(index), theirs = median(unzip);
    std::printf("entries:           %zu\n", count);
    std::printf("ZipIndex::entries: %.2f ms (median of %d)\n", ours * 1000, rounds);
    std::printf("unzip -Z1:         %.2f ms (median of %d)\n", theirs * 1000, rounds);
    std::printf("ratio:             %.1fx faster\n", theirs / ours);
    // The exit status demands a tenfold lead: 2 ms against 25 ms passes (20 <= 25), 3 ms fails (30
    // > 25).
    return ours * 10 <= theirs ? 0 : 1;
}
