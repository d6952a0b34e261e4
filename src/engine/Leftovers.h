#pragma once

#include "core/SidecarItem.h"

#include <string>
#include <vector>

// What a run that was killed or lost its power can leave beside an item:
// our own hidden work, all of it named by our pattern.
namespace Leftovers {

struct Leftover {
    std::string name;
    // Empty when it was removed; else what became of it, as a sentence.
    std::string fate;
};

// Deals, while the item's source is still in place, with the temporaries of
// ours beside it (exactly our names, with a valid UUID). Zip work folders,
// temporary zips and unzip folders are removed. A folder caught on its way
// out goes only when the CaptureOne.zip beside it holds it; otherwise it
// goes back to its name, or where a person sees it. Never throws: what
// can't be dealt with stays for the next run.
std::vector<Leftover> removeStale(const SidecarItem &item);

} // namespace Leftovers
