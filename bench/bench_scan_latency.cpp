// Times Scanner::scan against the walk as it was, one folder at a time,
// over the same tree, alternating the two, and checks that both find the
// same. Meant for a tree seen through a slow share (slow_view.py), where
// the walk waits on look-ups, not on the processor.
//   bench_scan_latency ROOT [REPETITIONS]

#include "SerialScanner.h"
#include "engine/Scanner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Scan = std::vector<SidecarItem> (*)(const std::filesystem::path &, std::stop_token,
                                          std::vector<Scanner::PassedOver> *);

struct Result {
    std::vector<SidecarItem> items;
    std::vector<Scanner::PassedOver> passedOver;
};

// Order counts: both walks must list their items and their passed-over entries in the same
// sequence. Giving std::equal both ends makes a difference in length count as a mismatch instead
// of a read past the shorter list.
bool same(const Result &a, const Result &b)
{
    const auto sameItem = [](const SidecarItem &x, const SidecarItem &y) {
        return x.kind == y.kind && x.path == y.path && x.fileCount == y.fileCount && x.itemCount == y.itemCount
               && x.byteSize == y.byteSize && x.hasCounterpart == y.hasCounterpart;
    };
    return a.passedOver == b.passedOver
           && std::equal(a.items.begin(), a.items.end(), b.items.begin(), b.items.end(), sameItem);
}

Result timed(Scan scan, const std::string &root, std::vector<double> &times)
{
    Result result;
    const auto start = Clock::now();
    // The default stop token has no stop source, so the walk cannot be asked to end early and a
    // full scan is timed.
    result.items = scan(root, {}, &result.passedOver);
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    return result;
}

// Works on its own copy, so sorting leaves the caller's times in the order they were taken. Needs
// at least one value. With 10, 20, 30 and 40, middle is 2 and the result (20 + 30) / 2 = 25.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double best(const std::vector<double> &values) { return *std::min_element(values.begin(), values.end()); }

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_scan_latency ROOT [REPETITIONS]\n");
        return 2;
    }
    const std::string root = argv[1];
    // atoi gives 0 for text that is no number; raising that to 1 keeps median and best from
    // getting an empty list.
    const int repetitions = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;

    std::vector<double> parallel, serial;
    Result found;
    for (int i = 0; i < repetitions; ++i) {
        // A lambda without captures converts to the plain function pointer that Scan is.
        found =
            timed([](const std::filesystem::path &folder, std::stop_token stop,
                     std::vector<Scanner::PassedOver> *passedOver) { return Scanner::scan(folder, stop, passedOver); },
                  root, parallel);
        if (!same(found, timed(&SerialScanner::scan, root, serial))) {
            std::fprintf(stderr, "the two walks found different things\n");
            return 1;
        }
    }
    std::printf("  %zu items found, both walks alike, %d repetitions each\n", found.items.size(), repetitions);
    std::printf("  Scanner::scan          wall best %8.1f median %8.1f ms\n", best(parallel), median(parallel));
    std::printf("  one folder at a time   wall best %8.1f median %8.1f ms\n", best(serial), median(serial));
    // Below 1 the new walk is the faster: 300 ms against 1200 ms prints 0.25x. The target is only
    // printed; missing it does not change the exit status.
    std::printf("  ratio new/old          wall best %.2fx median %.2fx   (target <= 0.3x)\n",
                best(parallel) / best(serial), median(parallel) / median(serial));
    return 0;
}
