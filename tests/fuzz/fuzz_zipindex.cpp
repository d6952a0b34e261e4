// Feeds arbitrary bytes to ZipIndex::entries as the contents of a file. A
// finding is a sanitizer report, a crash, an uncaught error, a leaked file
// descriptor or a list that the bytes cannot hold.
#include "core/Failure.h"
#include "engine/ZipIndex.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <sys/mman.h>
#include <unistd.h>

namespace {

void check(bool holds, const char *what)
{
    if (!holds) {
        std::fprintf(stderr, "fuzz_zipindex: %s\n", what);
        std::abort();
    }
}

// A file in memory, rewritten for every input and opened by its /proc name.
int memoryFile()
{
    static const int fd = ::memfd_create("CaptureOne.zip", MFD_CLOEXEC);
    check(fd >= 0, "memfd_create failed");
    return fd;
}

int lowestFreeDescriptor()
{
    const int fd = ::dup(0);
    ::close(fd);
    return fd;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const int fd = memoryFile();
    check(::ftruncate(fd, 0) == 0 && ::pwrite(fd, data, size, 0) == ssize_t(size), "cannot write the input");
    const std::string path = "/proc/self/fd/" + std::to_string(fd);

    const int free = lowestFreeDescriptor();
    try {
        const auto entries = ZipIndex::entries(path);
        // names are the bytes as stored, whatever their encoding
        check(entries.size() <= size / 46, "more entries than the bytes can hold");
    } catch (const Zipper::Failure &failure) {
        check(failure.message == "Couldn't read the index of " + std::to_string(fd) + ".", "unexpected message");
    }
    check(lowestFreeDescriptor() == free, "a file descriptor leaked");
    return 0;
}
