/*
 * Tries numbered names beside the given one until a rename that never replaces succeeds or fails
 * for another reason.
 */
#include "engine/VisibleName.h"

#include "core/SystemError.h"
#include "engine/SafeRename.h"

#include <cerrno>
#include <string>

#include <sys/stat.h>

namespace fs = std::filesystem;

fs::path keepUnderVisibleName(const fs::path &item, const fs::path &as, std::string_view label)
{
    struct stat status;
    const bool folder = ::lstat(item.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
    // A folder's dots belong to its name: with the label "older", folder "A.v2" becomes "A.v2
    // (older)", but file "a.zip" becomes "a (older).zip".
    const std::string stem = (folder ? as.filename() : as.stem()).native();
    const std::string extension = folder ? std::string() : as.extension().native();
    for (int n = 1;; ++n) {
        const std::string suffix = n == 1 ? std::string(label) : std::string(label) + " " + std::to_string(n);
        const fs::path target = as.parent_path() / (stem + " (" + suffix + ")" + extension);
        if (renameWithoutReplacing(item, target))
            return target;
        // Only a taken name leads to the next number.
        if (errno != EEXIST || n == 1000)
            throw SystemError(errno, item);
    }
}
