/*
 * Walks the model's remaining items and turns them into the steps a run would take, taking none
 * itself. For one item, what a removal cut short left beside it comes first. Then a recent item
 * gets a single leave step, and one that would be stopped a single wouldFail step; otherwise come
 * the work, the replacing of a result already there and the removal of the source. The totals are
 * counted in the same walk.
 */
#include "model/DryRunPlan.h"

#include "core/ModeWords.h"
#include "core/Saturating.h"
#include "engine/FolderAccess.h"
#include "engine/Leftovers.h"
#include "model/OutgoingOnce.h"
#include "model/PathText.h"

#include <QCoreApplication>

#include <cstring>
#include <optional>

namespace {

QString say(const char *text) { return QCoreApplication::translate("DryRunPlan", text); }

// What the scan could not read inside the item: the run reads every file of it.
std::optional<QString> whyUnreadable(const AppModel &model, const SidecarItem &item)
{
    // A folder a removal cut short is put back first; it isn't there yet.
    if (item.onlyOutgoing)
        return std::nullopt;
    // Both values go into one arg call, which fills them in a single pass, so a "%2" in a folder's
    // name stays as it is.
    if (const std::optional<QString> why = FolderAccess::whyUnreadable(item.path))
        return say(QT_TRANSLATE_NOOP("DryRunPlan", "can't read %1: %2")).arg(pathText(item.path), *why);
    // The slash keeps neighbours apart: for /a/b, the path /a/bc/x is not inside. The item's own
    // path doesn't match either, but it was asked about above.
    const std::string inside = item.path.native() + '/';
    for (const Scanner::PassedOver &passed : model.passedOver())
        if (passed.why == Scanner::PassedOver::Why::unreadable && passed.path.native().starts_with(inside))
            return say(QT_TRANSLATE_NOOP("DryRunPlan", "can't read %1: %2"))
                .arg(pathText(passed.path), QString::fromLocal8Bit(std::strerror(passed.error)));
    return std::nullopt;
}

// What stops the run before it changes anything, in the order the run meets it.
std::optional<QString> whyItWouldFail(const AppModel &model, PlatformServices &platform, const SidecarItem &item,
                                      AfterAction after)
{
    if (const std::optional<QString> why = whyUnreadable(model, item))
        return why;
    const QString result = QString::fromUtf8(ModeWords::of(item).result);
    if (const std::optional<QString> why = FolderAccess::whyUnwritable(item.path.parent_path()))
        return say(QT_TRANSLATE_NOOP("DryRunPlan", "can't write %1: %2")).arg(result, *why);
    // A zip already beside a folder is kept under another name when no trash
    // takes it; a folder beside a zip must go.
    const std::filesystem::path counterpart = item.path.parent_path() / ModeWords::of(item).result;
    if (item.kind == SidecarItem::Kind::archive && item.hasCounterpart && !platform.canTrash(counterpart))
        return say(QT_TRANSLATE_NOOP("DryRunPlan",
                                     "can't move the %1 already there to the Trash: no trash takes it on this volume"))
            .arg(result);
    if (after == AfterAction::trash && !platform.canTrash(item.path))
        return say(QT_TRANSLATE_NOOP("DryRunPlan", "can't move it to the Trash: no trash takes it on this volume"));
    return std::nullopt;
}

} // namespace

DryRunPlan DryRunPlan::of(const AppModel &model, PlatformServices &platform, AfterAction after,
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
                // A fate means the folder goes back to its path, and one such leftover is enough
                // for the item to be worked below.
                folderBack = folderBack || leftover.fate;
                if (leftover.fate)
                    step(Action::restore, path, leftover.fate->shown());
                else
                    step(Action::dropLeftover, path);
            }
        }
        if (!isRecent(item))
            ++plan.items;
        // The item stood for the hidden folder alone; with nothing put back there is nothing to
        // zip. It has been counted in items, but adds no bytes.
        if (item.onlyOutgoing && !folderBack)
            continue;
        // isRecent is asked twice for an item and must answer the same both times, or the item
        // would be counted in both items and recent, or in neither.
        if (isRecent(item)) {
            ++plan.recent;
            step(Action::leave, item.path);
            continue;
        }
        // Added before the test for failure, so the bytes of an item that would fail count too.
        plan.bytes = saturatingAdd(plan.bytes, item.byteSize);
        if (const std::optional<QString> why = whyItWouldFail(model, platform, item, plan.after)) {
            ++plan.wouldFail;
            step(Action::wouldFail, item.path, *why);
            continue;
        }
        // A folder with a zip beside it and the after-action trash gives work, replace, trash, in
        // that order; with keep, nothing follows the replace.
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
