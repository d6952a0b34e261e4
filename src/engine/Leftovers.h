#pragma once

#include "core/Phrase.h"
#include "core/SidecarItem.h"

#include <optional>
#include <string>
#include <vector>

// What a run that was killed or lost its power can leave beside an item:
// our own hidden work, all of it named by our pattern.
namespace Leftovers {

struct Leftover {
    std::string name;
    // None when it was removed (or would be); else what became (or would
    // become) of it.
    std::optional<Phrase> fate;
    // A folder on its way out, not a temporary of the work.
    bool outgoing = false;
    // A folder on its way out that the zip holds, but that could not be
    // removed whole: the item's removal is still to be done.
    bool removalLeft = false;
};

// Deals, under the item's lock, with the temporaries of ours beside it
// (exactly our names, with a valid UUID). Zip work folders, temporary zips
// and unzip folders are removed. A folder caught on its way out goes only
// when the CaptureOne.zip beside it holds every file of it, contents
// compared; otherwise it goes back to its name, or where a person sees it.
// Never throws: what can't be dealt with stays for the next run.
std::vector<Leftover> removeStale(const SidecarItem &item);

// What removeStale would do with each folder on its way out beside the
// item, doing nothing.
std::vector<Leftover> survey(const SidecarItem &item);

// Whether a name beside a CaptureOne folder or zip is a folder of ours on
// its way out.
bool isOutgoing(std::string_view name);

} // namespace Leftovers
