#include "engine/ZipIndex.h"

#include "core/Failure.h"
#include "core/SystemError.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <memory>
#include <optional>
#include <string_view>

#include <fcntl.h>
#include <unistd.h>

namespace ZipIndex {
namespace {

// End record (22 bytes) + longest comment + Zip64 locator (20 bytes).
constexpr std::uint64_t tailLimit = 22 + 65'535 + 20;
constexpr std::uint64_t headerSize = 46;
constexpr std::uint64_t zip64RecordSize = 56;
constexpr std::uint64_t reserveLimit = 65'536;
// The central directory is read in pieces of this size or one header's
// largest, whichever is more: a zip can claim any size for it.
constexpr std::uint64_t windowSize = 1 << 20;

struct Bytes {
    std::unique_ptr<unsigned char[]> data;
    std::uint64_t size = 0;

    // The caller has checked that offset + count lies within the buffer.
    std::uint64_t le(std::uint64_t offset, int count) const
    {
        std::uint64_t value = 0;
        for (int k = count - 1; k >= 0; --k)
            value = (value << 8) | data[offset + k];
        return value;
    }
};

// Non-blocking, so that a FIFO named like a zip fails at once instead of
// hanging the scan; regular files read as usual.
class File {
public:
    explicit File(const std::filesystem::path &path)
        : path_(path), fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK))
    {
        if (fd_ < 0)
            throw SystemError(errno, path_);
    }
    ~File() { ::close(fd_); }
    File(const File &) = delete;
    File &operator=(const File &) = delete;

    std::uint64_t size() const
    {
        const off_t end = ::lseek(fd_, 0, SEEK_END);
        if (end < 0)
            throw SystemError(errno, path_);
        return std::uint64_t(end);
    }

    // Up to count bytes from offset; fewer only at the end of the file.
    // Callers keep offset + count within the file size they were given.
    Bytes read(std::uint64_t offset, std::uint64_t count) const
    {
        Bytes bytes{std::make_unique_for_overwrite<unsigned char[]>(count), 0};
        while (bytes.size < count) {
            const ssize_t n =
                ::pread(fd_, bytes.data.get() + bytes.size, count - bytes.size, off_t(offset + bytes.size));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                throw SystemError(errno, path_);
            if (n == 0)
                break;
            bytes.size += std::uint64_t(n);
        }
        return bytes;
    }

private:
    std::filesystem::path path_;
    int fd_;
};

// A forward-moving view of the central directory that holds one piece of
// it at a time, so memory does not grow with what a zip claims.
class Window {
public:
    Window(const File &file, std::uint64_t start, std::uint64_t size) : file_(file), start_(start), size_(size) {}

    // Makes [offset, offset + length) of the directory readable; false when
    // that runs past its end or the file ends early.
    bool ensure(std::uint64_t offset, std::uint64_t length)
    {
        if (offset + length > size_)
            return false;
        if (offset >= base_ && offset + length <= base_ + piece_.size)
            return true;
        base_ = offset;
        piece_ = file_.read(start_ + offset, std::min(size_ - offset, std::max(windowSize, length)));
        return offset + length <= base_ + piece_.size;
    }

    // Within what the last ensure made readable.
    std::uint64_t le(std::uint64_t offset, int count) const { return piece_.le(offset - base_, count); }
    const char *at(std::uint64_t offset) const
    {
        return reinterpret_cast<const char *>(piece_.data.get() + (offset - base_));
    }

private:
    const File &file_;
    std::uint64_t start_;
    std::uint64_t size_;
    std::uint64_t base_ = 0;
    Bytes piece_;
};

// Where the extra field's block with this id and at least minimum data
// bytes starts its data, relative to the extra field.
std::optional<std::uint64_t> extraBlock(const Window &cd, std::uint64_t start, std::uint64_t length, std::uint64_t id,
                                        std::uint64_t minimum)
{
    for (std::uint64_t q = 0; q + 4 <= length;) {
        const auto blockId = cd.le(start + q, 2);
        const auto dataSize = cd.le(start + q + 2, 2);
        if (blockId == id && dataSize >= minimum && q + 4 + minimum <= length)
            return q + 4;
        q += 4 + dataSize;
    }
    return std::nullopt;
}

std::optional<std::uint64_t> zip64Size(const Window &cd, std::uint64_t start, std::uint64_t length)
{
    if (const auto data = extraBlock(cd, start, length, 0x0001, 8))
        return cd.le(start + *data, 8);
    return std::nullopt;
}

// The "UT" block's modification time, present when its first flag bit is
// set; zip writes it as an unsigned 32-bit count of seconds.
std::optional<std::int64_t> universalTime(const Window &cd, std::uint64_t start, std::uint64_t length)
{
    const auto data = extraBlock(cd, start, length, 0x5455, 5);
    if (!data || !(cd.le(start + *data, 1) & 1))
        return std::nullopt;
    return std::int64_t(cd.le(start + *data + 1, 4));
}

// Whether the Info-ZIP Unicode Path block names the entry otherwise: unzip
// takes that name over the header's, so the one vetted would not be the
// one written.
bool unicodePathDiffers(const Window &cd, std::uint64_t start, std::uint64_t length, const std::string &name)
{
    for (std::uint64_t q = 0; q + 4 <= length;) {
        const auto blockId = cd.le(start + q, 2);
        const auto dataSize = cd.le(start + q + 2, 2);
        if (q + 4 + dataSize > length)
            return false;
        if (blockId == 0x7075)
            return dataSize < 5 || std::string_view(cd.at(start + q + 9), dataSize - 5) != name;
        q += 4 + dataSize;
    }
    return false;
}

// The DOS date and time are the zipping machine's local time.
std::optional<std::int64_t> dosTime(std::uint64_t time, std::uint64_t date)
{
    std::tm local{};
    local.tm_year = int(date >> 9) + 80;
    local.tm_mon = int((date >> 5) & 0xF) - 1;
    local.tm_mday = int(date & 0x1F);
    local.tm_hour = int(time >> 11);
    local.tm_min = int((time >> 5) & 0x3F);
    local.tm_sec = int(time & 0x1F) * 2;
    local.tm_isdst = -1;
    if (local.tm_mon < 0 || local.tm_mon > 11 || local.tm_mday < 1 || local.tm_hour > 23 || local.tm_min > 59
        || local.tm_sec > 59)
        return std::nullopt;
    return std::int64_t(std::mktime(&local));
}

} // namespace

std::vector<Entry> entries(const std::filesystem::path &zip)
{
    const auto fail = [&zip] {
        return Zipper::Failure(
            Phrase(QT_TRANSLATE_NOOP("Failure", "Couldn't read the index of %1."), {zip.filename().string()}));
    };

    const File file(zip);
    const std::uint64_t fileSize = file.size();
    const std::uint64_t tailLength = std::min(fileSize, tailLimit);
    const Bytes tail = file.read(fileSize - tailLength, tailLength);
    if (tail.size < 22)
        throw fail();

    std::uint64_t i = tail.size - 22;
    while (tail.le(i, 4) != 0x06054b50) {
        if (i == 0)
            throw fail();
        --i;
    }
    std::uint64_t count = tail.le(i + 10, 2);
    std::uint64_t cdSize = tail.le(i + 12, 4);
    std::uint64_t cdOffset = tail.le(i + 16, 4);

    if (count == 0xFFFF || cdSize == 0xFFFFFFFF || cdOffset == 0xFFFFFFFF) {
        if (i < 20 || tail.le(i - 20, 4) != 0x07064b50)
            throw fail();
        // A record said to lie past the end reads as nothing.
        const std::uint64_t recordOffset = tail.le(i - 12, 8);
        if (fileSize < zip64RecordSize || recordOffset > fileSize - zip64RecordSize)
            throw fail();
        const Bytes record = file.read(recordOffset, zip64RecordSize);
        if (record.size != zip64RecordSize || record.le(0, 4) != 0x06064b50)
            throw fail();
        count = record.le(32, 8);
        cdSize = record.le(40, 8);
        cdOffset = record.le(48, 8);
    }

    if (cdOffset > fileSize || cdSize > fileSize - cdOffset)
        throw fail();
    // Every header takes at least 46 bytes, so a count the directory cannot
    // hold fails here, before anything is allocated by it.
    if (count > cdSize / headerSize)
        throw fail();
    Window cd(file, cdOffset, cdSize);

    std::vector<Entry> list;
    list.reserve(std::min(count, reserveLimit));
    std::uint64_t p = 0;
    for (std::uint64_t k = 0; k < count; ++k) {
        if (!cd.ensure(p, headerSize) || cd.le(p, 4) != 0x02014b50)
            throw fail();
        const std::uint64_t flags = cd.le(p + 8, 2);
        const std::uint64_t time = cd.le(p + 12, 2);
        const std::uint64_t date = cd.le(p + 14, 2);
        std::uint64_t size = cd.le(p + 24, 4);
        const std::uint64_t n = cd.le(p + 28, 2);
        const std::uint64_t x = cd.le(p + 30, 2);
        const std::uint64_t c = cd.le(p + 32, 2);
        if (!cd.ensure(p, headerSize + n + x))
            throw fail();
        const std::uint64_t extra = p + headerSize + n;
        if (size == 0xFFFFFFFF)
            size = zip64Size(cd, extra, x).value_or(0);
        Entry entry{std::string(cd.at(p + headerSize), n), size};
        entry.modified = universalTime(cd, extra, x);
        if (!entry.modified) {
            entry.modified = dosTime(time, date);
            entry.dosTime = entry.modified.has_value();
        }
        entry.encrypted = flags & 1;
        entry.otherName = unicodePathDiffers(cd, extra, x, entry.name);
        entry.crc = std::uint32_t(cd.le(p + 16, 4));
        list.push_back(std::move(entry));
        p += headerSize + n + x + c;
    }
    // unzip reads every header there is, not just as many as the end
    // record counts: a directory holding more than it says is not read.
    // (The last entry's comment may run past its end.)
    if (p < cdSize)
        throw fail();
    return list;
}

} // namespace ZipIndex
