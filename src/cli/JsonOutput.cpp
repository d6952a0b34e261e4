/*
 * Writes the command's events as JSON records, one to a line through write(). The constructor
 * listens to the model to note when each item starts and ends, and itemEnded() turns those times
 * into a duration when CliRun asks for the record. A dry run closes with planTotals(), a run or
 * one with nothing to do with summary(); both write the kind "summary", told apart by their
 * outcome.
 */
#include "cli/JsonOutput.h"

#include "core/ModeWords.h"
#include "model/ByteCountFormat.h"
#include "model/PathText.h"

#include <QJsonDocument>

#include <cmath>

namespace {

bool isArchive(const SidecarItem &item) { return item.kind == SidecarItem::Kind::archive; }

// Seconds to the millisecond, as a number a script can add up.
double seconds(std::chrono::nanoseconds duration)
{
    // Scaled to milliseconds, rounded and scaled back: 1.23456 s becomes 1234.56, then 1235, then
    // 1.235.
    return std::round(std::chrono::duration<double>(duration).count() * 1000) / 1000;
}

// Singular for exactly 1, so none reads "0 files".
QString files(std::int64_t n) { return QStringLiteral("%1 file%2").arg(n).arg(n == 1 ? "" : "s"); }

// "3 files → CaptureOne.zip (1.2 MB)", "Unzipped 1 file → CaptureOne (303 bytes)".
QString doneText(const SidecarItem &item, std::int64_t size)
{
    const QString text =
        QStringLiteral("%1 → %2 (%3)")
            .arg(files(item.fileCount), QString::fromUtf8(ModeWords::of(item).result), byteCountText(size));
    return isArchive(item) ? QStringLiteral("Unzipped ") + text : text;
}

QString action(DryRunPlan::Action action, AppModel::Mode mode)
{
    // Several steps share a word: dropping a leftover and removing a source are both "delete",
    // replacing and trashing both "trash". wouldFail has none, as planStep() returns before asking
    // for it.
    switch (action) {
    case DryRunPlan::Action::restore: return QStringLiteral("restore");
    case DryRunPlan::Action::dropLeftover:
    case DryRunPlan::Action::remove: return QStringLiteral("delete");
    case DryRunPlan::Action::leave: return QStringLiteral("leave");
    case DryRunPlan::Action::work: return ModeWords::of(mode).raw;
    case DryRunPlan::Action::replace:
    case DryRunPlan::Action::trash: return QStringLiteral("trash");
    case DryRunPlan::Action::wouldFail: break;
    }
    return {};
}

} // namespace

JsonOutput::JsonOutput(const CliOptions &options, const AppModel &model, const CommandScope &scope, Terminal &terminal)
    : options_(options), model_(model), scope_(scope), terminal_(terminal)
{
    // The end is noted when the status changes, not when itemEnded() is called: records go out in
    // item order, so a quick item may wait for a slower one ahead of it, and that wait must not
    // count as its time.
    connect(&model_, &AppModel::statusChanged, this, [this](const std::filesystem::path &path) {
        const ItemStatus &status = model_.statusOf(path);
        if (status.is<ItemStatus::Done>() || status.is<ItemStatus::Failed>())
            itemEnded_[path] = std::chrono::steady_clock::now();
    });
    // The signal gives the whole list in work, so an item can turn up in it again when another
    // joins. try_emplace keeps the first time; plain assignment would move the start forward and
    // shorten the duration.
    connect(&model_.runner(), &RunController::inWorkChanged, this, [this] {
        for (const std::filesystem::path &path : model_.runner().inWork())
            itemStarted_.try_emplace(path, std::chrono::steady_clock::now());
    });
}

void JsonOutput::unreadable(const std::filesystem::path &path, const QString &why)
{
    write({{QStringLiteral("kind"), QStringLiteral("unreadable")},
           {QStringLiteral("path"), pathText(path)},
           {QStringLiteral("message"), why}});
}

void JsonOutput::leftover(const std::filesystem::path &path)
{
    write({{QStringLiteral("kind"), QStringLiteral("leftover")}, {QStringLiteral("path"), pathText(path)}});
}

void JsonOutput::scanned(const SidecarItem &item)
{
    // files, items and bytes are the scan's own measures, cast to qint64 so that they go in as
    // JSON integers.
    QJsonObject record{
        {QStringLiteral("kind"), ModeWords::of(item).noun}, {QStringLiteral("path"), pathText(item.path)},
        {QStringLiteral("files"), qint64(item.fileCount)},  {QStringLiteral("items"), qint64(item.itemCount)},
        {QStringLiteral("bytes"), qint64(item.byteSize)},   {QStringLiteral("counterpart"), item.hasCounterpart}};
    // Given for folders only, in UTC, so the text ends in "Z" and does not depend on the machine's
    // time zone.
    if (!isArchive(item))
        record.insert(QStringLiteral("changed"), CommandScope::changedAt(item).toUTC().toString(Qt::ISODate));
    // Left out without --older-than, so a reader can tell "not asked" from false.
    if (options_.olderThan && !isArchive(item))
        record.insert(QStringLiteral("recent"), scope_.isRecent(item));
    write(record);
}

void JsonOutput::link(const std::filesystem::path &path)
{
    write({{QStringLiteral("kind"), QStringLiteral("link")}, {QStringLiteral("path"), pathText(path)}});
}

void JsonOutput::planStep(const DryRunPlan::Step &step)
{
    if (step.action == DryRunPlan::Action::wouldFail) // said on standard error
        return;
    write({{QStringLiteral("kind"), QStringLiteral("step")},
           {QStringLiteral("action"), action(step.action, model_.mode())},
           {QStringLiteral("path"), pathText(step.path)}});
}

void JsonOutput::planTotals(const DryRunPlan &plan)
{
    // Counts come from the plan, except for unreadable folders, which the model holds. The outcome
    // "dryRun" marks that nothing was carried out.
    QJsonObject summary{{QStringLiteral("kind"), QStringLiteral("summary")},
                        {QStringLiteral("mode"), ModeWords::of(plan.mode).raw},
                        {QStringLiteral("outcome"), QStringLiteral("dryRun")},
                        {QStringLiteral("items"), qint64(plan.items)},
                        {QStringLiteral("bytes"), qint64(plan.bytes)},
                        {QStringLiteral("wouldFail"), qint64(plan.wouldFail)},
                        {QStringLiteral("unreadable"), qint64(model_.unreadableCount())}};
    if (options_.olderThan)
        summary.insert(QStringLiteral("recent"), qint64(plan.recent));
    write(summary);
}

void JsonOutput::itemEnded(std::size_t position)
{
    const SidecarItem &item = model_.runner().items()[position];
    const ItemStatus &status = model_.statusOf(item.path);
    // One of the two pointers is set, because CliRun::itemClosed() passes on only done and failed
    // items. The failure is read below just when done is null; a new caller has to keep to that.
    const auto *done = status.as<ItemStatus::Done>();
    const auto *failure = status.as<ItemStatus::Failed>();
    const bool checking = ModeWords::of(model_.mode()).readOnly;
    QString outcome = done ? QStringLiteral("done") : QStringLiteral("failed");
    QString message = done ? doneText(item, done->size) : failure->message;
    // A check makes nothing, so the "3 files → ..." text would be wrong for it. A sound zip gets a
    // fixed message, while a damaged one keeps its failure's.
    if (checking) {
        outcome = done ? QStringLiteral("sound") : QStringLiteral("damaged");
        if (done)
            message = QStringLiteral("Sound");
    }
    QJsonObject record{
        {QStringLiteral("kind"), ModeWords::of(item).noun},
        {QStringLiteral("path"), pathText(item.path)},
        {QStringLiteral("outcome"), outcome},
        {QStringLiteral("message"), message},
        {QStringLiteral("files"), qint64(item.fileCount)},
        {QStringLiteral("bytes"), qint64(item.byteSize)},
        {QStringLiteral("seconds"), seconds(itemEnded_[item.path] - itemStarted_[item.path])},
    };
    // Absent from failed items, which have no result to measure.
    if (done)
        record.insert(QStringLiteral("resultBytes"), qint64(done->size));
    // Present only when something was replaced; an empty value is not written.
    if (done && !done->replaced.isEmpty())
        record.insert(QStringLiteral("replaced"), done->replaced);
    write(record);
}

void JsonOutput::summary()
{
    const FooterText::Facts facts = scope_.facts();
    const RunFigures figures = scope_.figures();
    // The failed items are taken off remaining to get "left", the ones not tried to an end: with 4
    // remaining and 1 failed, left is 3. When no run took place elapsed() may hold nothing, and
    // seconds is then 0.
    QJsonObject summary{
        {QStringLiteral("kind"), QStringLiteral("summary")},
        {QStringLiteral("mode"), ModeWords::of(model_.mode()).raw},
        {QStringLiteral("outcome"),
         model_.runner().wasCancelled() ? QStringLiteral("cancelled") : QStringLiteral("finished")},
        {QStringLiteral("done"), qint64(facts.done)},
        {QStringLiteral("failed"), qint64(facts.failed)},
        // What the done and the failed items measure, by the scan.
        {QStringLiteral("doneBytes"), qint64(facts.doneBytes)},
        {QStringLiteral("failedBytes"), qint64(facts.failedBytes)},
        {QStringLiteral("left"), qint64(facts.remaining - facts.failed)},
        {QStringLiteral("unreadable"), qint64(model_.unreadableCount())},
        {QStringLiteral("seconds"), seconds(model_.runner().elapsed().value_or(std::chrono::nanoseconds(0)))},
        // Of the items done: what they held, and what they take now.
        {QStringLiteral("files"), qint64(figures.files)},
        {QStringLiteral("bytesBefore"), qint64(figures.bytesBefore)},
        {QStringLiteral("bytesAfter"), qint64(figures.bytesAfter)}};
    // taken() is remaining() without the recent items, so the difference is their number: 5
    // remaining and 3 taken give 2.
    if (options_.olderThan)
        summary.insert(QStringLiteral("recent"), qint64(model_.remaining().size() - scope_.taken().size()));
    write(summary);
}

void JsonOutput::write(const QJsonObject &record)
{
    // Compact JSON has no line breaks of its own, and one inside a path is escaped as \n, so a
    // record stays on one line. QJsonObject keeps its keys sorted, so they come out in
    // alphabetical order, not in the order they were inserted.
    terminal_.line(QString::fromUtf8(QJsonDocument(record).toJson(QJsonDocument::Compact)));
}
