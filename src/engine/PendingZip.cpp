#include "engine/PendingZip.h"

#include "core/Failure.h"
#include "engine/TemporaryName.h"
#include "engine/TreeRemoval.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include <sys/stat.h>

namespace fs = std::filesystem;

PendingZip::PendingZip(const fs::path &parent, const std::string &name)
    : folder_(parent / TemporaryName::make(name, "-zip-")), zip_(folder_ / (name + ".zip"))
{
    // The first write of the run: a volume that takes nothing says so here,
    // in its own words, rather than through the tool's message.
    if (::mkdir(folder_.c_str(), 0700) != 0)
        throw Zipper::Failure(Phrase(QT_TRANSLATE_NOOP("Failure", "Couldn't write %1: %2"),
                                     {zip_.filename().native(), std::strerror(errno)}));
}

PendingZip::~PendingZip()
{
    if (!folder_.empty())
        removeTree(folder_);
}

PendingZip::PendingZip(PendingZip &&other) noexcept
    : folder_(std::exchange(other.folder_, {})), zip_(std::move(other.zip_)), made_(other.made_)
{
}
