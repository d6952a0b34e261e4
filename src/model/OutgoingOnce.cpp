/*
 * Joins an item's outgoing names to its parent folder and returns just the paths not handed out
 * before.
 */
#include "model/OutgoingOnce.h"

std::vector<std::filesystem::path> OutgoingOnce::beside(const SidecarItem &item)
{
    std::vector<std::filesystem::path> paths;
    for (const std::string &name : item.outgoing)
        if (const std::filesystem::path path = item.path.parent_path() / name; named_.insert(path).second)
            paths.push_back(path);
    return paths;
}
