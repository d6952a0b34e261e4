#include "model/DryRunPlan.h"

#include "core/ModeWords.h"
#include "core/Saturating.h"
#include "engine/Leftovers.h"
#include "model/OutgoingOnce.h"
#include "engine/FolderAccess.h"

DryRunPlan DryRunPlan::of(const AppModel &model, AfterZip after,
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
                const std::filesystem::path path = item.url.parent_path() / leftover.name;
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
            step(Action::leave, item.url);
            continue;
        }
        plan.bytes = saturatingAdd(plan.bytes, item.byteSize);
        if (const std::optional<QString> why = FolderAccess::whyUnwritable(item.url.parent_path())) {
            ++plan.wouldFail;
            step(Action::wouldFail, item.url, *why);
            continue;
        }
        step(Action::work, item.url);
        if (item.hasCounterpart)
            step(Action::replace, item.url.parent_path() / ModeWords::of(item).result);
        if (plan.after == AfterZip::delete_)
            step(Action::remove, item.url);
        else if (plan.after == AfterZip::trash)
            step(Action::trash, item.url);
    }
    return plan;
}
