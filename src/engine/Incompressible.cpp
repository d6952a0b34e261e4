#include "engine/Incompressible.h"

#include "core/Cancelled.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace Incompressible {
namespace {

constexpr std::size_t samplesPerKind = 3;
constexpr std::size_t sampleBytes = 256 * 1024; // of each file, from its start
// A folder with thousands of made-up endings is judged on the first few.
constexpr std::size_t kindLimit = 64;
constexpr std::size_t longestEnding = 16;

// zip splits its -n list at ":" and ";" and matches each part to the end of
// a name letter for letter, case and all; a name from outside could also
// hold bytes no terminal shows. Only plain endings are let through.
std::string_view endingOf(std::string_view name)
{
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0)
        return {};
    const std::string_view ending = name.substr(dot);
    const bool plain = ending.size() > 1 && ending.size() <= longestEnding
                       && std::all_of(ending.begin() + 1, ending.end(), [](unsigned char c) {
                              return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
                                     || c == '_' || c == '-';
                          });
    return plain ? ending : std::string_view();
}

struct Sizes {
    std::uint64_t in = 0, out = 0;
};

// Deflates the start of one regular file at level 1, the output counted and
// dropped. Nothing for anything else: opening a fifo could wait for good.
Sizes deflated(const fs::path &file)
{
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {};
    Sizes sizes;
    struct stat status;
    z_stream stream{};
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && deflateInit(&stream, 1) == Z_OK) {
        std::array<unsigned char, 64 * 1024> input, output;
        for (int flush = Z_NO_FLUSH; flush != Z_FINISH;) {
            const ssize_t read = stream.total_in < sampleBytes ? ::read(fd, input.data(), input.size()) : 0;
            flush = read > 0 ? Z_NO_FLUSH : Z_FINISH;
            stream.next_in = input.data();
            stream.avail_in = uInt(std::max<ssize_t>(read, 0));
            do {
                stream.next_out = output.data();
                stream.avail_out = uInt(output.size());
                deflate(&stream, flush);
            } while (stream.avail_out == 0);
        }
        sizes = {stream.total_in, stream.total_out};
        deflateEnd(&stream);
    }
    ::close(fd);
    return sizes;
}

} // namespace

void Sample::see(std::string_view relative, const FTSENT &item)
{
    const std::string_view ending = endingOf(item.fts_name);
    if (ending.empty() || item.fts_info != FTS_F || item.fts_statp->st_size == 0)
        return;
    auto kind = files_.find(ending);
    if (kind == files_.end()) {
        if (files_.size() == kindLimit)
            return;
        kind = files_.emplace(ending, std::vector<std::string>{}).first;
    }
    if (kind->second.size() < samplesPerKind)
        kind->second.emplace_back(relative);
}

std::vector<std::string> Sample::extensions(const fs::path &folder, std::stop_token stop) const
{
    std::vector<std::string> stored;
    for (const auto &[ending, files] : files_) {
        Sizes sum;
        for (const std::string &file : files) {
            Cancelled::throwIfRequested(stop);
            const Sizes sizes = deflated(folder / file);
            sum.in += sizes.in;
            sum.out += sizes.out;
        }
        if (sum.in > 0 && sum.out * 100 > sum.in * 98)
            stored.push_back(ending);
    }
    return stored;
}

} // namespace Incompressible
