/*
 * Puts the scan, the dry run's plan and the run itself into lines of text for a person. The
 * methods take what they need from the options, the model and the scope, build a translated
 * sentence or a list of parts joined by the separator, and hand it to the terminal. Results go
 * through line(), while failures, cancelling and the reminder of unreadable folders go through
 * error(), and the state of a run in progress through status(). An ended item gets its permanent
 * line first, then progress() redraws the status line under it. The quiet option drops plan steps
 * and successful items, but failures still come through.
 */
#include "cli/TextOutput.h"

#include "core/ModeWords.h"
#include "model/ByteCountFormat.h"
#include "model/FooterText.h"
#include "model/ItemRow.h"
#include "model/PathText.h"

#include <algorithm>

namespace {

const QString separator = QStringLiteral(" · ");

// A function and not a constant, as is leftoverKind(): a constant here would be made before main()
// installs the translations and would stay English.
QString linkKind() { return TextOutput::tr("link", "the scan's kind of a link to a folder"); }

QString leftoverKind()
{
    return TextOutput::tr("hidden", "the scan's kind of a folder a removal cut short left hidden");
}

// The scan's first column, as wide as the widest of its words in this language.
QString kindColumn(const QString &kind)
{
    // Sizes count characters of the translated words. In English the nouns are "folder" and "zip",
    // beside "link" and "hidden", so the width is 6 and "zip" gets three spaces after it;
    // leftJustified() pads and doesn't cut.
    const qsizetype width =
        std::max({ModeWords::shown(AppModel::Mode::zip).noun.size(),
                  ModeWords::shown(AppModel::Mode::unzip).noun.size(), linkKind().size(), leftoverKind().size()});
    return kind.leftJustified(width);
}

// "3 files → CaptureOne.zip (1.2 MB)", "Unzipped 1 file → CaptureOne (303 bytes)".
QString doneText(const SidecarItem &item, std::int64_t size)
{
    // The no-op macro only marks the text for the translation tools; the lookup is the tr(text)
    // below, which a text held in a variable needs. The item's kind decides, so a zip reads as
    // unzipped.
    const char *text = item.kind == SidecarItem::Kind::archive
                           ? QT_TRANSLATE_NOOP("TextOutput", "Unzipped %1 → %2 (%3)")
                           : QT_TRANSLATE_NOOP("TextOutput", "%1 → %2 (%3)");
    // The file count is the source's, the size is the one passed in, and the name is the result's:
    // an archive item names the folder it became.
    return TextOutput::tr(text).arg(FooterText::files(item.fileCount), QString::fromUtf8(ModeWords::of(item).result),
                                    shownByteCount(size));
}

} // namespace

// Tells on standard error that a cancel was noticed, so output piped elsewhere stays free of it. A
// repeated request gets the longer text, which says what the wait is for.
void TextOutput::cancelling(bool again)
{
    if (options_.quiet)
        return;
    const char *text =
        again ? QT_TRANSLATE_NOOP("TextOutput",
                                  "Cleaning up; Tolvane stops as soon as the item in work has let go of its files.")
              : QT_TRANSLATE_NOOP("TextOutput", "Cancelling…");
    terminal_.error(tr(text));
}

// Same three columns as link(): kind, path, and a remark where a scanned item has its counts.
void TextOutput::leftover(const std::filesystem::path &path)
{
    terminal_.line(kindColumn(leftoverKind()) + separator + pathText(path) + separator
                   + tr("left by a removal that was cut short; a run settles it"));
}

void TextOutput::scanned(const SidecarItem &item)
{
    // Chosen by the item's kind and not by the model's mode, so one scan can list folders and zips
    // side by side.
    const ModeWords words = ModeWords::shown(item);
    // words.size is itself a pattern: "%1" for a folder and "%1 unzipped" for a zip, so 3 MB reads
    // as "3 MB" or as "3 MB unzipped".
    QStringList parts{kindColumn(words.noun), pathText(item.path), FooterText::files(item.fileCount),
                      FooterText::items(item.itemCount), words.size.arg(shownByteCount(item.byteSize))};
    // The two notes are added only where they apply, so a line has five to seven parts.
    if (const std::optional<ItemRow::Line> note = ItemRow::counterpartNote(item))
        parts << note->text;
    if (scope_.isRecent(item))
        parts << scope_.recentReason(item);
    terminal_.line(parts.join(separator));
}

void TextOutput::link(const std::filesystem::path &path)
{
    terminal_.line(kindColumn(linkKind()) + separator + pathText(path) + separator
                   + tr("a link to a folder, not followed"));
}

void TextOutput::scanTotals(const ScanTotals &totals)
{
    // Folders and zips are told even when there are none; the counts after them join the line only
    // above zero. The file count belongs to the folders alone, and %5 is the zips' unzipped size.
    QStringList parts{tr("%1 (%2, %3) and %4 (%5 unzipped)")
                          .arg(FooterText::quantity(totals.folders, AppModel::Mode::zip),
                               FooterText::files(totals.files), shownByteCount(totals.folderBytes),
                               FooterText::quantity(totals.zips, AppModel::Mode::unzip),
                               shownByteCount(totals.zipBytes))};
    // A folder counts as recent only against an age limit, so olderThan has to be set whenever
    // this count is above zero; it is read without a test.
    if (totals.recent > 0)
        parts << tr("%Ln folder(s) changed within %1", nullptr, int(totals.recent)).arg(options_.olderThan->shown());
    if (totals.unreadable > 0)
        parts << FooterText::unreadable(totals.unreadable);
    if (totals.links > 0)
        parts << tr("%Ln link(s) not followed", nullptr, int(totals.links));
    if (totals.leftovers > 0)
        parts << tr("%Ln left by a removal that was cut short", nullptr, int(totals.leftovers));
    terminal_.line(parts.join(separator));
}

// Says what one step of the plan would do, in the conditional, as a dry run changes nothing. The
// switch has no default, so a new action can be flagged by the compiler as unhandled.
void TextOutput::planStep(const DryRunPlan::Step &step)
{
    if (options_.quiet)
        return;
    const QString path = pathText(step.path);
    const SidecarItem &item = step.item;
    switch (step.action) {
    case DryRunPlan::Action::restore:
        // Both values go in with one arg() call: with two calls, a path that itself contains "%2"
        // would have the reason put inside it.
        terminal_.line(tr("Would put %1 back as the folder, as its zip doesn't hold it: %2").arg(path, step.why));
        return;
    case DryRunPlan::Action::dropLeftover:
        terminal_.line(
            tr("Would delete %1, left by a removal that was cut short: its zip holds every file of it").arg(path));
        return;
    case DryRunPlan::Action::leave:
        terminal_.line(tr("Would leave %1 alone: %2").arg(path, scope_.recentReason(item)));
        return;
    case DryRunPlan::Action::work: {
        const char *text = model_.mode() == AppModel::Mode::unzip
                               ? QT_TRANSLATE_NOOP("TextOutput", "Would unzip %1 (%2, %3)")
                               : QT_TRANSLATE_NOOP("TextOutput", "Would zip %1 (%2, %3)");
        terminal_.line(tr(text).arg(path, FooterText::files(item.fileCount), shownByteCount(item.byteSize)));
        return;
    }
    case DryRunPlan::Action::replace: terminal_.line(ModeWords::of(model_.mode()).replacing.arg(path)); return;
    case DryRunPlan::Action::remove: terminal_.line(tr("Would delete %1").arg(path)); return;
    case DryRunPlan::Action::trash: terminal_.line(tr("Would move %1 to the Trash").arg(path)); return;
    case DryRunPlan::Action::wouldFail: return; // said on standard error
    }
}

// Whole sentences, each of one count, so that a language can word each its own way.
void TextOutput::planTotals(const DryRunPlan &plan)
{
    const bool unzip = plan.mode == AppModel::Mode::unzip;
    // Each after-action below sets this, so tr() doesn't get the null. The verb and the
    // after-action share one sentence because other languages may order them differently.
    const char *work = nullptr;
    switch (plan.after) {
    case AfterAction::delete_:
        work = unzip ? QT_TRANSLATE_N_NOOP("TextOutput", "Would unzip %Ln zip(s) (%1), then delete them.")
                     : QT_TRANSLATE_N_NOOP("TextOutput", "Would zip %Ln folder(s) (%1), then delete them.");
        break;
    case AfterAction::trash:
        work = unzip ? QT_TRANSLATE_N_NOOP("TextOutput", "Would unzip %Ln zip(s) (%1), then move them to the Trash.")
                     : QT_TRANSLATE_N_NOOP("TextOutput", "Would zip %Ln folder(s) (%1), then move them to the Trash.");
        break;
    case AfterAction::keep:
        work = unzip ? QT_TRANSLATE_N_NOOP("TextOutput", "Would unzip %Ln zip(s) (%1) and keep them.")
                     : QT_TRANSLATE_N_NOOP("TextOutput", "Would zip %Ln folder(s) (%1) and keep them.");
        break;
    }
    // Quiet still prints the totals when something would fail or couldn't be read; a plan without
    // trouble ends silently.
    if (options_.quiet && plan.wouldFail == 0 && model_.unreadableCount() == 0)
        return;
    // tr() puts the count in place of %Ln and picks the plural form by it, leaving %1 for the size
    // that arg() fills in.
    QStringList sentences{tr(work, nullptr, int(plan.items)).arg(shownByteCount(plan.bytes))};
    if (plan.recent > 0)
        sentences << tr("Would leave %Ln folder(s) alone, changed within %1.", nullptr, int(plan.recent))
                         .arg(options_.olderThan->shown());
    if (plan.wouldFail > 0)
        sentences << tr("%Ln of them would fail.", nullptr, int(plan.wouldFail));
    // Closes the line whatever the counts were, once the optional sentences are in.
    sentences << tr("Nothing was changed.");
    terminal_.line(sentences.join(u' '));
    remindUnreadable();
}

void TextOutput::nothingToDo()
{
    if (options_.quiet)
        return;
    // Three cases, in this order: the scope has items, so the summary tells of them; the scope is
    // empty but the model found items, so all were held back as too recent; nothing was found, so
    // the mode's own words say that. Testing the model first would hide the difference.
    const FooterText::Facts facts = scope_.facts();
    if (facts.items > 0)
        terminal_.line(FooterText::summary(facts));
    else if (!model_.items().empty())
        terminal_.line(
            tr("Every CaptureOne folder here changed within %1; nothing to zip.").arg(options_.olderThan->shown()));
    else
        terminal_.line(ModeWords::shown(model_.mode()).nothingFound);
}

QString TextOutput::itemHead(std::size_t position) const
{
    // The position counts from 0 and must lie within the run set: position 2 of 12 is shown as
    // [3/12]. All three values go in at once, so a percent sign in the item's name isn't taken for
    // a placeholder.
    const std::vector<SidecarItem> &runSet = model_.runner().items();
    const QLocale locale;
    return QStringLiteral("[%1/%2] %3")
        .arg(locale.toString(qulonglong(position + 1)), locale.toString(qulonglong(runSet.size())),
             model_.displayName(runSet[position]));
}

// Writes the permanent line of an item that has ended. Its status must be Done or Failed by now,
// as whatever isn't Failed is read as Done.
void TextOutput::itemEnded(std::size_t position)
{
    const SidecarItem &item = model_.runner().items()[position];
    const ItemStatus &status = model_.statusOf(item.path);
    const auto *failure = status.as<ItemStatus::Failed>();
    // Leaving without progress() loses nothing, as quiet has no status line either.
    if (options_.quiet && !failure)
        return;
    // Joined on after arg() has filled in the rest, so a name with "%1" in it stays as it is.
    const QString head = itemHead(position) + QStringLiteral(": ");
    // In a check, a failure is told as damage to the zip and a success as "Sound" with the item's
    // own size, as no result was made whose size could be told.
    const bool checking = ModeWords::of(model_.mode()).readOnly;
    if (failure) {
        terminal_.error(
            head
            + (checking ? tr("DAMAGED %1", "a zip's line; %1 the damage") : tr("FAILED %1", "an item's line; %1 why"))
                  .arg(failure->shown));
        progress();
        return;
    }
    const auto *done = status.as<ItemStatus::Done>();
    if (checking)
        terminal_.line(head + tr("Sound (%1)", "a zip's line; %1 its size").arg(shownByteCount(item.byteSize)));
    else
        terminal_.line(head + doneText(item, done->size)
                       + (done->replacedShown.isEmpty() ? QString() : QStringLiteral("; ") + done->replacedShown));
    // The permanent line has cleared the status line, so it is drawn again for what is still in
    // work.
    progress();
}

// Redraws the status line from the model's present state, and can be called at any moment: outside
// a running phase, under quiet or without a status line it does nothing.
void TextOutput::progress()
{
    if (!terminal_.showsStatus() || options_.quiet || model_.phase() != AppModel::Phase::running)
        return;
    // Taken once, so that the footer and the item's detail reckon from the same moment.
    const QDateTime now = QDateTime::currentDateTime();
    const RunController &run = model_.runner();
    QStringList footer = FooterText::runningParts(FooterText::Facts::of(model_, now));
    const std::vector<std::filesystem::path> inWork = run.inWork();
    // With several in work the footer's parts say it all: done and in work.
    const std::optional<std::size_t> position = inWork.size() == 1 ? run.position(inWork.front()) : std::nullopt;
    // One item in work gets its own head and detail before the footer. With none or several, or
    // once cancelled, the footer stands alone.
    if (!position || run.wasCancelled()) {
        terminal_.status(footer.join(separator));
        return;
    }
    // The line's head says what the footer's "Folder 3 of 12" would.
    footer.removeFirst();
    // Gathers for this item the values ItemRow::detail() words, so the terminal takes its step
    // texts from there and not from wording of its own.
    const SidecarItem &item = run.items()[*position];
    ItemRow::Values values;
    values.item = item;
    values.status = model_.statusOf(item.path);
    values.lastActivity = model_.lastActivity(item.path);
    values.after = model_.afterRun();
    values.checking = ModeWords::of(model_.mode()).readOnly;
    QStringList parts{itemHead(*position)};
    for (const ItemRow::Line &line : ItemRow::detail(values, now).lines)
        parts << line.text;
    parts << footer;
    terminal_.status(parts.join(separator));
}

void TextOutput::runFinished()
{
    // The scope's facts decide whether quiet speaks: a failed, remaining or unreadable item brings
    // the summary back.
    const FooterText::Facts facts = scope_.facts();
    // Quiet: a run that did all it was asked to says nothing.
    if (!options_.quiet || facts.failed > 0 || facts.remaining > 0 || facts.unreadable > 0) {
        terminal_.line(FooterText::summary(facts));
        if (const RunFigures figures = scope_.figures(); figures.items > 0)
            terminal_.line(figures.text(model_.mode()));
    }
    // Outside the test above, as it stays silent by itself when the count is zero.
    remindUnreadable();
}

void TextOutput::remindUnreadable()
{
    // Zero ends it here, so callers needn't test. It goes to standard error, where it is seen even
    // if the summary is piped away.
    if (const std::int64_t unreadable = model_.unreadableCount())
        terminal_.error(cliError(tr("%Ln folder(s) couldn't be read (named above)", nullptr, int(unreadable))));
}
