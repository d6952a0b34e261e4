#include "model/DryRunPlan.h"

#include "core/ModeWords.h"
#include "core/Saturating.h"
#include "engine/Leftovers.h"
#include "model/OutgoingOnce.h"
#include "engine/FolderAccess.h"

DryRunPlan DryRunPlan::of(const AppModel &model, AfterAction after,
                          const std::function<bool(const SidecarItem &)> &isRecent)
{
    DryRunPlan plan;
    plan.mode = model.mode();
    plan.after = after;
    OutgoingOnce outgoing;
    for (const SidecarItem &item : model.remaining()) {
        const auto step = [&](Action action, const std::filesystem::path &path, const QString &why = {}) {
            plan.steps.push_back({action, path, item, why});
        };
        // What a run settles first, as it settles it.
        bool folderBack = false;
        if (!outgoing.beside(item).empty()) {
            for (const Leftovers::Leftover &leftover : Leftovers::survey(item)) {
                const std::filesystem::path path = item.path.parent_path() / leftover.name;
                folderBack = folderBack || leftover.fate;
                if (leftover.fate)
                    step(Action::restore, path, leftover.fate->shown());
                else
                    step(Action::dropLeftover, path);
            }
        }
        if (!isRecent(item))
            ++plan.items;
        if (item.onlyOutgoing && !folderBack)
            continue;
        if (isRecent(item)) {
            ++plan.recent;
            step(Action::leave, item.path);
            continue;
        }
        plan.bytes = saturatingAdd(plan.bytes, item.byteSize);
        if (const std::optional<QString> why = FolderAccess::whyUnwritable(item.path.parent_path())) {
            ++plan.wouldFail;
            step(Action::wouldFail, item.path, *why);
            continue;
        }
        step(Action::work, item.path);
        if (item.hasCounterpart)
            step(Action::replace, item.path.parent_path() / ModeWords::of(item).result);
        if (plan.after == AfterAction::delete_)
            step(Action::remove, item.path);
        else if (plan.after == AfterAction::trash)
            step(Action::trash, item.path);
    }
    return plan;
}
