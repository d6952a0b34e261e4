/*
 * Carries one command from the opening of its folder to an exit status, led by the model's phase
 * changes. start() opens the folder; once the scan is ready, scanned() lists it, plans a dry run,
 * or hands the items that scope_ lets through to the model. The model then reports back through
 * phaseChanged() and itemClosed(), which pass the news to output_. These ways, and a signal, close
 * in end(), which writes the report if one is open and emits finished() once.
 */
#include "cli/CliRun.h"

#include "cli/JsonOutput.h"
#include "cli/ReportFile.h"
#include "cli/TextOutput.h"
#include "core/ModeWords.h"
#include "core/Saturating.h"
#include "model/DryRunPlan.h"
#include "model/OutgoingOnce.h"
#include "model/PathText.h"
#include "model/RunEndNotice.h"

#include <csignal>
#include <cstring>

namespace {

// What a signal's death would have told the shell: 128 + its number.
int statusAfter(int signal) { return 128 + signal; }

} // namespace

// scope_ and the output keep references to the options, so they get the member options_, a copy
// that lives as long as they do, and not the caller's argument. options_ is declared before scope_
// and so is built first; keep that order.
CliRun::CliRun(const CliOptions &options, const RunChoices &choices, AppModel &model, PlatformServices &platform,
               ReportFile &report, Terminal &terminal)
    : options_(options), choices_(choices), model_(model), platform_(platform), report_(report), terminal_(terminal),
      scope_(options_, model)
{
    if (options_.json)
        output_ = std::make_unique<JsonOutput>(options_, model_, scope_, terminal_);
    else
        output_ = std::make_unique<TextOutput>(options_, model_, scope_, terminal_);
    ticker_.setInterval(1000);
    connect(&ticker_, &QTimer::timeout, this, [this] { output_->progress(); });
}

CliRun::~CliRun() = default;

void CliRun::start()
{
    // Connected before open(), so that no phase change of the scan is missed. The mode too is set
    // before the scan begins; commands other than unzip and check leave it as the model has it.
    connect(&model_, &AppModel::phaseChanged, this, &CliRun::phaseChanged);
    connect(&model_.runner(), &RunController::itemClosed, this, &CliRun::itemClosed);
    if (options_.command == CliOptions::Command::unzip)
        model_.setMode(AppModel::Mode::unzip);
    else if (options_.command == CliOptions::Command::check)
        model_.setMode(AppModel::Mode::check);
    model_.open(options_.folder);
}

void CliRun::interrupt(int signal)
{
    // Told before the signal is stored, so the first one passes false and later ones true.
    output_->cancelling(interruptedBy_.has_value());
    if (interruptedBy_)
        return;
    // Stored before cancel(), because the phase change that follows reads it for the exit status:
    // SIGTERM, 15, ends as 143. Only the first signal counts; a later one of another kind does not
    // alter the status.
    interruptedBy_ = signal;
    // In the other phases there is no work to cancel and no phase change to wait for, so the
    // command ends here.
    if (model_.phase() == AppModel::Phase::scanning || model_.phase() == AppModel::Phase::running)
        model_.cancel();
    else
        end(statusAfter(signal));
}

std::optional<std::pair<QString, QString>> CliRun::notice() const
{
    const FooterText::Facts facts = scope_.facts();
    const RunTally run = model_.runner().tally();
    // Unreadable folders alone are enough for a notice, but a run stopped by a signal gets none. A
    // check is stricter: without a failed zip it stays silent even when folders were unreadable.
    if (interruptedBy_ || (run.done == 0 && run.failed == 0 && facts.unreadable == 0))
        return std::nullopt;
    if (facts.mode == AppModel::Mode::check) // only a damaged zip is news
        return run.failed == 0 ? std::nullopt : std::optional(damagedNotice(facts, run));
    const RunEndNotice notice = RunEndNotice::of(facts, run, scope_.figures());
    // The summary is plain text to every server; a body may be read as markup.
    return std::pair{tr("%1 in %2").arg(notice.headline, pathText(options_.folder)), notice.body};
}

void CliRun::phaseChanged()
{
    switch (model_.phase()) {
    case AppModel::Phase::idle: // a cancelled scan
        end(statusAfter(interruptedBy_.value_or(SIGINT)));
        return;
    case AppModel::Phase::scanning: return;
    case AppModel::Phase::ready: scanned(); return;
    case AppModel::Phase::running:
        ticker_.start();
        // The first tick is a second away, so the status is shown once at the start.
        output_->progress();
        return;
    case AppModel::Phase::finished:
        ticker_.stop();
        runFinished();
        return;
    }
}

int CliRun::outcome(bool anyFailed) const { return anyFailed || model_.unreadableCount() > 0 ? 1 : 0; }

void CliRun::scanned()
{
    // Must come before the first isRecent(): it fixes the moment that the listing, the dry run and
    // taken() all measure age from.
    scope_.scanned();
    warnUnreadable();
    if (options_.command == CliOptions::Command::scan) {
        listScan();
        end(outcome(false));
        return;
    }
    // The dry run goes ahead of the empty check, so it prints its totals even when there is
    // nothing to take.
    if (options_.dryRun) {
        dryRun();
        return;
    }
    const std::vector<SidecarItem> taken = scope_.taken();
    if (taken.empty()) {
        output_->nothingToDo();
        end(outcome(false));
        return;
    }
    scope_.measure(taken);
    announce(taken.size());
    // Control comes back through phaseChanged() from here; the status is settled in runFinished().
    model_.run(taken, choices_);
}

void CliRun::warnUnreadable()
{
    for (const Scanner::PassedOver &passed : model_.passedOver()) {
        // Links are passed over too, but they are no failure; listScan() tells of them.
        if (passed.why != Scanner::PassedOver::Why::unreadable)
            continue;
        const QString why = QString::fromLocal8Bit(std::strerror(passed.error));
        terminal_.error(cliError(tr("can't read %1: %2").arg(pathText(passed.path), why)));
        output_->unreadable(passed.path, why);
    }
}

void CliRun::listScan()
{
    ScanTotals totals;
    OutgoingOnce outgoing;
    for (const SidecarItem &item : model_.scanned()) {
        // Leftovers are told before the item they were found with. An item that is onlyOutgoing
        // adds to no other count and gets no line of its own.
        for (const std::filesystem::path &path : outgoing.beside(item)) {
            ++totals.leftovers;
            output_->leftover(path);
        }
        if (item.onlyOutgoing)
            continue;
        if (item.kind == SidecarItem::Kind::archive) {
            ++totals.zips;
            totals.zipBytes = saturatingAdd(totals.zipBytes, item.byteSize);
        } else {
            ++totals.folders;
            totals.files += item.fileCount;
            totals.folderBytes = saturatingAdd(totals.folderBytes, item.byteSize);
        }
        // Adds 0 or 1. A recent item is still listed and counted with the others; this is a count
        // beside those.
        totals.recent += scope_.isRecent(item);
        output_->scanned(item);
    }
    for (const Scanner::PassedOver &passed : model_.passedOver())
        if (passed.why == Scanner::PassedOver::Why::link) {
            ++totals.links;
            output_->link(passed.path);
        }
    totals.unreadable = model_.unreadableCount();
    output_->scanTotals(totals);
}

void CliRun::dryRun()
{
    const DryRunPlan plan = DryRunPlan::of(model_, platform_, choices_.after(model_.mode()),
                                           [this](const SidecarItem &item) { return scope_.isRecent(item); });
    for (const DryRunPlan::Step &step : plan.steps) {
        // The reason is also kept by path, since end() writes the report after the loop and
        // whyNotDone() looks it up there.
        if (step.action == DryRunPlan::Action::wouldFail) {
            terminal_.error(cliError(tr("%1 would fail: %2").arg(pathText(step.item.path), step.why)));
            wouldFail_[step.item.path] = tr("would fail: %1").arg(step.why);
        }
        output_->planStep(step);
    }
    output_->planTotals(plan);
    end(outcome(plan.wouldFail > 0));
}

// In item order, as the log has them, however many are in work at once.
void CliRun::itemClosed(std::size_t position)
{
    const ItemStatus &status = model_.statusOf(model_.runner().items()[position].path);
    // JsonOutput::itemEnded() takes an item that isn't done for a failed one and reads its
    // failure, so an item closed in another state must not get through.
    if (status.is<ItemStatus::Done>() || status.is<ItemStatus::Failed>())
        output_->itemEnded(position);
}

void CliRun::runFinished()
{
    output_->runFinished();
    // A signal outranks failures: after SIGINT the status is 130 even when items failed, not 1.
    end(interruptedBy_ ? statusAfter(*interruptedBy_) : outcome(model_.tally().failed > 0));
}

std::pair<QString, QString> CliRun::damagedNotice(const FooterText::Facts &facts, const RunTally &run) const
{
    // The summary comes first, then one line for each failed zip in run order: two damaged zips
    // add two lines.
    QStringList lines{FooterText::summary(facts)};
    for (const SidecarItem &item : model_.runner().items())
        if (const auto *failure = model_.statusOf(item.path).as<ItemStatus::Failed>())
            lines << tr("%1: %2", "a damaged zip; %1 its path, %2 the damage").arg(pathText(item.path), failure->shown);
    return {tr("%1 in %2").arg(RunEndNotice::of(facts, run).headline, pathText(options_.folder)), lines.join(u'\n')};
}

void CliRun::announce(std::size_t count)
{
    // Only for a person at the terminal, and only in modes that change something; a check has no
    // sources to dispose of.
    if (options_.json || options_.quiet || !terminal_.onTerminal() || ModeWords::of(model_.mode()).readOnly)
        return;
    const auto n = int(count);
    const bool unzip = model_.mode() == AppModel::Mode::unzip;
    switch (choices_.after(model_.mode())) {
    case AfterAction::delete_:
        terminal_.line(
            unzip ? tr("Unzipping %Ln zip(s), then deleting them; --after trash or keep to change that.", nullptr, n)
                  : tr("Zipping %Ln folder(s), then deleting them; --after trash or keep to change that.", nullptr, n));
        return;
    case AfterAction::trash:
        terminal_.line(unzip ? tr("Unzipping %Ln zip(s), then moving them to the Trash; --after delete or keep to "
                                  "change that.",
                                  nullptr, n)
                             : tr("Zipping %Ln folder(s), then moving them to the Trash; --after delete or keep to "
                                  "change that.",
                                  nullptr, n));
        return;
    case AfterAction::keep:
        terminal_.line(
            unzip ? tr("Unzipping %Ln zip(s) and keeping them; --after delete or trash to change that.", nullptr, n)
                  : tr("Zipping %Ln folder(s) and keeping them; --after delete or trash to change that.", nullptr, n));
        return;
    }
}

QString CliRun::whyNotDone(const SidecarItem &item) const
{
    // Age is asked first, so a recent item is never explained by a planned failure. wouldFail_ is
    // filled by the dry run alone; after a real run an item that isn't recent gives an empty
    // string.
    if (scope_.isRecent(item))
        return scope_.recentReason(item);
    const auto failing = wouldFail_.find(item.path);
    return failing == wouldFail_.end() ? QString() : failing->second;
}

void CliRun::end(int status)
{
    if (ended_)
        return;
    // Set before the report and the signal, so a second call, such as from an interrupt after the
    // end, neither writes again nor emits again.
    ended_ = true;
    ticker_.stop();
    const AppModel::Phase phase = model_.phase();
    // A cancelled scan ends in the idle phase and leaves the report unwritten. The order of the
    // conditions matters: write() runs whatever the status is, and its failure turns 0 into 1 but
    // leaves a 1 or a 130 alone.
    if (report_.isOpen() && (phase == AppModel::Phase::ready || phase == AppModel::Phase::finished)
        && !report_.write(
            model_, options_.dryRun, [this](const SidecarItem &item) { return whyNotDone(item); }, terminal_)
        && status == 0)
        status = 1;
    emit finished(status);
}
