#include "engine/Durability.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace Durability {
namespace {

Phrase unsure(const std::string &subject, int error)
{
    return Phrase(QT_TRANSLATE_NOOP("Failure", "Couldn't make sure %1 is written to the drive: %2."),
                  {subject, std::strerror(error)});
}

// Runs sync on the path opened for reading (folders too; no write access
// needed); O_NONBLOCK so that a pipe swapped in is never waited on.
std::optional<Phrase> onOpened(const fs::path &path, const std::string &subject, int (*sync)(int))
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return unsure(subject, errno);
    const int result = sync(fd);
    const int error = errno;
    ::close(fd);
    return result == 0 ? std::nullopt : std::optional(unsure(subject, error));
}

int fsyncOrVolume(int fd)
{
    if (::fsync(fd) == 0)
        return 0;
    return errno == EINVAL || errno == ENOSYS ? ::syncfs(fd) : -1;
}

} // namespace

std::optional<Phrase> flush(const fs::path &path, const std::string &subject)
{
    return onOpened(path, subject, fsyncOrVolume);
}

std::optional<Phrase> flushVolume(const fs::path &path, const std::string &subject)
{
    return onOpened(path, subject, ::syncfs);
}

} // namespace Durability
