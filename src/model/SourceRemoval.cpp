#include "SourceRemoval.h"

#include "SystemError.h"

#include <system_error>

namespace fs = std::filesystem;

void removeSource(const fs::path &source, AfterZip after, PlatformServices &platform)
{
    if (after == AfterZip::keep)
        return;

    // symlink_status, so that a dangling link still counts as something there.
    std::error_code error;
    const fs::file_status status = fs::symlink_status(source, error);
    if (status.type() == fs::file_type::not_found)
        return;
    if (error)
        throw SystemError(error.value(), source);

    if (after == AfterZip::trash) {
        platform.moveToTrash(source);
        return;
    }
    // remove_all works on the link itself, never on what a link points to.
    fs::remove_all(source, error);
    if (error)
        throw SystemError(error.value(), source);
}
