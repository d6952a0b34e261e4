#pragma once

#include "core/AfterAction.h"
#include "core/PlatformServices.h"
#include "model/AppModel.h"

#include <QString>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

// What a run would do, doing nothing: every step that makes, removes or
// replaces something, in the order a run takes them, for a front end to show.
struct DryRunPlan {
    enum class Action {
        restore, // a folder on its way out goes back, as its zip doesn't hold it
        dropLeftover, // a folder on its way out goes, as its zip holds every file of it
        leave, // the item changed too recently to be taken
        work, // the item is zipped or unzipped
        replace, // the result already beside the item goes to the Trash
        remove, // the item is deleted after
        trash, // the item goes to the Trash after
        wouldFail, // the run would fail the item, as what it reads, writes or trashes says no
    };
    struct Step {
        Action action;
        std::filesystem::path path;
        SidecarItem item; // the step's item
        QString why; // restore: what its zip lacks; wouldFail: what stops it, "can't …: {reason}"
    };

    AppModel::Mode mode = AppModel::Mode::zip;
    AfterAction after = AfterAction::keep;
    std::vector<Step> steps;
    std::int64_t items = 0; // the run's, recent ones left out
    std::int64_t bytes = 0; // of those that would be worked or would fail
    std::int64_t wouldFail = 0;
    std::int64_t recent = 0;

    // after: the run's after-action; isRecent: an item the run would leave
    // alone. The platform is asked, as the run will ask it, whether its
    // Trash takes what the run would trash.
    static DryRunPlan of(const AppModel &model, PlatformServices &platform, AfterAction after,
                         const std::function<bool(const SidecarItem &)> &isRecent);
};
