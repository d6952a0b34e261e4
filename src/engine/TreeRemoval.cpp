/*
 * Removes a tree in up to two passes, touching permissions only once the first has failed.
 */
#include "engine/TreeRemoval.h"

namespace fs = std::filesystem;

bool removeTree(const fs::path &folder)
{
    std::error_code error;
    fs::remove_all(folder, error);
    if (!error)
        return true;
    error.clear();
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code ignored;
        // The iterator enters a folder only on its next increment, so the rights added here come
        // in time for that.
        if (it->symlink_status(ignored).type() == fs::file_type::directory)
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    error.clear();
    fs::remove_all(folder, error);
    return !error;
}
