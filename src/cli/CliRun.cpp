#include "cli/CliRun.h"

#include "cli/FolderAccess.h"
#include "cli/RunFigures.h"
#include "core/ModeWords.h"
#include "core/Names.h"
#include "core/Saturating.h"
#include "engine/Leftovers.h"
#include "model/ByteCountFormat.h"
#include "model/FooterText.h"
#include "model/ItemRow.h"
#include "model/PathText.h"
#include "support/Duration.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <set>
#include <csignal>
#include <cstring>

namespace {

const QString separator = QStringLiteral(" · ");

bool isArchive(const SidecarItem &item) { return item.kind == SidecarItem::Kind::archive; }

// What a signal's death would have told the shell: 128 + its number.
int statusAfter(int signal) { return 128 + signal; }

QString englishFiles(std::int64_t n) { return QStringLiteral("%1 file%2").arg(n).arg(n == 1 ? "" : "s"); }

// Seconds to the millisecond, as a number a script can add up.
double seconds(std::chrono::nanoseconds duration)
{
    return std::round(std::chrono::duration<double>(duration).count() * 1000) / 1000;
}

// The result beside the item: the zip a folder becomes, the folder a zip restores.
QString resultName(const SidecarItem &item) { return QString::fromUtf8(ModeWords::of(item).result); }

QDateTime changedAt(const SidecarItem &item)
{
    return QDateTime::fromMSecsSinceEpoch(
        std::chrono::duration_cast<std::chrono::milliseconds>(item.newestChange.time_since_epoch()).count());
}

std::filesystem::path beside(const SidecarItem &item, const QString &name)
{
    return item.url.parent_path() / QFile::encodeName(name).toStdString();
}

// "3 files → CaptureOne.zip (1.2 MB)", "Unzipped 1 file → CaptureOne (303 bytes)": in English for --json.
QString doneText(const SidecarItem &item, std::int64_t size)
{
    const QString text =
        QStringLiteral("%1 → %2 (%3)").arg(englishFiles(item.fileCount), resultName(item), byteCountText(size));
    return isArchive(item) ? QStringLiteral("Unzipped ") + text : text;
}

// The same, in the user's language, for the terminal.
QString linkKind() { return QCoreApplication::translate("CliRun", "link", "the scan's kind of a link to a folder"); }

QString leftoverKind()
{
    return QCoreApplication::translate("CliRun", "hidden", "the scan's kind of a folder a removal cut short left hidden");
}

// The scan's first column, as wide as the widest of its words in this language.
QString kindColumn(const QString &kind)
{
    const qsizetype width =
        std::max({ModeWords::shown(AppModel::Mode::zip).noun.size(), ModeWords::shown(AppModel::Mode::unzip).noun.size(),
                  linkKind().size(), leftoverKind().size()});
    return kind.leftJustified(width);
}

// The hidden folders on their way out beside the item, once for each
// folder that holds them: a CaptureOne folder and its zip share them.
std::vector<std::filesystem::path> outgoingOnce(const SidecarItem &item, std::set<std::filesystem::path> &listed)
{
    std::vector<std::filesystem::path> paths;
    for (const std::string &name : item.outgoing)
        if (const std::filesystem::path path = item.url.parent_path() / name; listed.insert(path).second)
            paths.push_back(path);
    return paths;
}

QString shownDoneText(const SidecarItem &item, std::int64_t size)
{
    const char *text = isArchive(item) ? QT_TRANSLATE_NOOP("CliRun", "Unzipped %1 → %2 (%3)")
                                       : QT_TRANSLATE_NOOP("CliRun", "%1 → %2 (%3)");
    return QCoreApplication::translate("CliRun", text)
        .arg(FooterText::files(item.fileCount), resultName(item), shownByteCount(size));
}

} // namespace

CliRun::CliRun(const CliOptions &options, AppModel &model, Terminal &terminal)
    : options_(options), model_(model), terminal_(terminal)
{
    ticker_.setInterval(1000);
    connect(&ticker_, &QTimer::timeout, this, &CliRun::redraw);
}

void CliRun::start()
{
    connect(&model_, &AppModel::phaseChanged, this, &CliRun::phaseChanged);
    connect(&model_.runner(), &RunController::itemClosed, this, &CliRun::itemClosed);
    connect(&model_, &AppModel::statusChanged, this, [this](const std::filesystem::path &url) {
        const ItemStatus &status = model_.statusOf(url);
        if (status.is<ItemStatus::Done>() || status.is<ItemStatus::Failed>())
            itemEnded_[url] = std::chrono::steady_clock::now();
    });
    connect(&model_.runner(), &RunController::inWorkChanged, this, [this] {
        for (const std::filesystem::path &url : model_.runner().inWork())
            itemStarted_.try_emplace(url, std::chrono::steady_clock::now());
    });
    if (options_.command == CliOptions::Command::unzip)
        model_.setMode(AppModel::Mode::unzip);
    model_.open(options_.folder);
}

void CliRun::interrupt(int signal)
{
    if (interruptedBy_) {
        if (!options_.quiet && !options_.json)
            terminal_.error(tr("Cleaning up; Tolvane stops as soon as the item in work has let go of its files."));
        return;
    }
    interruptedBy_ = signal;
    if (!options_.quiet && !options_.json)
        terminal_.error(tr("Cancelling…"));
    if (model_.phase() == AppModel::Phase::scanning || model_.phase() == AppModel::Phase::running)
        model_.cancel();
    else
        end(statusAfter(signal));
}

std::optional<std::pair<QString, QString>> CliRun::notice() const
{
    const FooterText::Facts facts = this->facts();
    const RunFigures figures = RunFigures::of(model_, zipSizes_);
    if (interruptedBy_ || (figures.items == 0 && facts.failed == 0 && facts.unreadable == 0))
        return std::nullopt;
    const QString headline = facts.failed > 0    ? tr("%1 failed").arg(FooterText::quantity(facts.failed, facts.mode))
                             : figures.items > 0 ? tr("%1 %2").arg(ModeWords::shown(facts.mode).doneBeforeCount,
                                                                   FooterText::quantity(figures.items, facts.mode))
                                                 : FooterText::unreadable(facts.unreadable);
    QString body = FooterText::summary(facts);
    if (figures.items > 0)
        body += u'\n' + figures.text(facts.mode);
    // The summary is plain text to every server; a body may be read as markup.
    return std::pair{tr("%1 in %2").arg(headline, pathText(options_.folder)), body};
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
        redraw();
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
    scannedAt_ = std::chrono::system_clock::now();
    warnUnreadable();
    if (options_.command == CliOptions::Command::scan) {
        listScan();
        end(outcome(false));
        return;
    }
    if (options_.dryRun) {
        listDryRun();
        return;
    }
    const std::vector<SidecarItem> remaining = taken();
    if (remaining.empty()) {
        const FooterText::Facts facts = this->facts();
        if (options_.json)
            jsonSummary();
        else if (facts.items > 0)
            terminal_.line(FooterText::summary(facts));
        else if (!model_.items().empty())
            terminal_.line(
                tr("Every CaptureOne folder here changed within %1; nothing to zip.").arg(options_.olderThan->text()));
        else
            terminal_.line(ModeWords::shown(model_.mode()).nothingFound);
        end(outcome(false));
        return;
    }
    for (const SidecarItem &item : remaining)
        if (isArchive(item)) {
            std::error_code unknown;
            const std::uintmax_t size = std::filesystem::file_size(item.url, unknown);
            zipSizes_[item.url] = unknown ? 0 : std::int64_t(size);
        }
    model_.run(remaining);
}

bool CliRun::isRecent(const SidecarItem &item) const
{
    return options_.olderThan && options_.olderThan->isRecent(item, scannedAt_);
}

QString CliRun::recentReason(const SidecarItem &item) const
{
    return tr("changed %1, within %2")
        .arg(changedAt(item).toString(QStringLiteral("yyyy-MM-dd HH:mm")), options_.olderThan->text());
}

std::vector<SidecarItem> CliRun::taken() const
{
    std::vector<SidecarItem> items = model_.remaining();
    std::erase_if(items, [this](const SidecarItem &item) { return isRecent(item); });
    return items;
}

// The model's facts, less the folders --older-than left alone: they are no
// part of this command's work.
FooterText::Facts CliRun::facts() const
{
    FooterText::Facts facts = FooterText::Facts::of(model_, QDateTime::currentDateTime());
    if (options_.olderThan && model_.phase() != AppModel::Phase::running)
        for (const SidecarItem &item : model_.items())
            if (isRecent(item)) {
                --facts.items;
                --facts.remaining;
                facts.totalBytes -= item.byteSize;
            }
    return facts;
}

void CliRun::warnUnreadable()
{
    for (const Scanner::PassedOver &passed : model_.passedOver()) {
        if (passed.why != Scanner::PassedOver::Why::unreadable)
            continue;
        const QString why = QString::fromLocal8Bit(std::strerror(passed.error));
        terminal_.error(cliError(tr("can't read %1: %2").arg(pathText(passed.path), why)));
        if (options_.json)
            json({{QStringLiteral("kind"), QStringLiteral("unreadable")},
                  {QStringLiteral("path"), pathText(passed.path)},
                  {QStringLiteral("message"), why}});
    }
}

// Once more under the summary, as the names may have scrolled out of sight.
void CliRun::remindUnreadable()
{
    if (const std::int64_t unreadable = model_.unreadableCount())
        terminal_.error(cliError(tr("%n folder(s) couldn't be read (named above)", nullptr, int(unreadable))));
}

void CliRun::listScan()
{
    std::int64_t folders = 0, zips = 0, fileCount = 0, folderBytes = 0, zipBytes = 0, recent = 0, leftovers = 0;
    std::set<std::filesystem::path> listedOutgoing;
    for (const SidecarItem &item : model_.scanned()) {
        for (const std::filesystem::path &path : outgoingOnce(item, listedOutgoing)) {
            ++leftovers;
            if (options_.json)
                json({{QStringLiteral("kind"), QStringLiteral("leftover")}, {QStringLiteral("path"), pathText(path)}});
            else
                terminal_.line(kindColumn(leftoverKind()) + separator + pathText(path) + separator
                               + tr("left by a removal that was cut short; a run settles it"));
        }
        if (item.onlyOutgoing)
            continue;
        const bool archive = isArchive(item);
        (archive ? zips : folders) += 1;
        fileCount += archive ? 0 : item.fileCount;
        std::int64_t &bytes = archive ? zipBytes : folderBytes;
        bytes = saturatingAdd(bytes, item.byteSize);
        recent += isRecent(item);
        if (options_.json) {
            QJsonObject record{{QStringLiteral("kind"), ModeWords::of(item).noun},
                               {QStringLiteral("path"), pathText(item.url)},
                               {QStringLiteral("files"), qint64(item.fileCount)},
                               {QStringLiteral("items"), qint64(item.itemCount)},
                               {QStringLiteral("bytes"), qint64(item.byteSize)},
                               {QStringLiteral("counterpart"), item.hasCounterpart}};
            if (!archive)
                record.insert(QStringLiteral("changed"), changedAt(item).toUTC().toString(Qt::ISODate));
            if (options_.olderThan && !archive)
                record.insert(QStringLiteral("recent"), isRecent(item));
            json(record);
            continue;
        }
        const ModeWords words = ModeWords::shown(item);
        QStringList parts{kindColumn(words.noun), pathText(item.url), FooterText::files(item.fileCount),
                          FooterText::items(item.itemCount), shownByteCount(item.byteSize) + words.sizeSuffix};
        if (const std::optional<ItemRow::Line> note = ItemRow::counterpartNote(item))
            parts << note->text;
        if (isRecent(item))
            parts << recentReason(item);
        terminal_.line(parts.join(separator));
    }
    std::int64_t links = 0;
    for (const Scanner::PassedOver &passed : model_.passedOver()) {
        if (passed.why != Scanner::PassedOver::Why::link)
            continue;
        ++links;
        if (options_.json)
            json({{QStringLiteral("kind"), QStringLiteral("link")}, {QStringLiteral("path"), pathText(passed.path)}});
        else
            terminal_.line(kindColumn(linkKind()) + separator + pathText(passed.path) + separator
                           + tr("a link to a folder, not followed"));
    }
    if (options_.json)
        return;
    QStringList totals{tr("%1 (%2, %3) and %4 (%5 unzipped)")
                           .arg(FooterText::quantity(folders, AppModel::Mode::zip), FooterText::files(fileCount),
                                shownByteCount(folderBytes), FooterText::quantity(zips, AppModel::Mode::unzip),
                                shownByteCount(zipBytes))};
    if (recent > 0)
        totals << tr("%1 changed within %2")
                      .arg(FooterText::quantity(recent, AppModel::Mode::zip), options_.olderThan->text());
    if (const std::int64_t unreadable = model_.unreadableCount())
        totals << FooterText::unreadable(unreadable);
    if (links > 0)
        totals << tr("%n link(s) not followed", nullptr, int(links));
    if (leftovers > 0)
        totals << tr("%n left by a removal that was cut short", nullptr, int(leftovers));
    terminal_.line(totals.join(separator));
}

// Every step that makes, removes or replaces something, in the order a run
// takes them, with where what is removed goes.
void CliRun::listDryRun()
{
    const ModeWords &words = ModeWords::of(model_.mode());
    const AfterZip after = model_.afterRun();
    const std::vector<SidecarItem> remaining = taken();
    // text: what the step does, %1 standing for the path.
    const auto step = [this](const QString &action, const std::filesystem::path &path, const QString &text) {
        if (options_.json)
            json({{QStringLiteral("kind"), QStringLiteral("step")},
                  {QStringLiteral("action"), action},
                  {QStringLiteral("path"), pathText(path)}});
        else if (!options_.quiet)
            terminal_.line(text.arg(pathText(path)));
    };
    std::int64_t bytes = 0, failing = 0, recent = 0;
    std::set<std::filesystem::path> listedOutgoing;
    for (const SidecarItem &item : model_.remaining()) {
        // What a run settles first, as it settles it.
        bool folderBack = false;
        if (!outgoingOnce(item, listedOutgoing).empty()) {
            for (const Leftovers::Leftover &leftover : Leftovers::survey(item)) {
                const std::filesystem::path path = item.url.parent_path() / leftover.name;
                folderBack = folderBack || leftover.fate;
                if (leftover.fate)
                    step(QStringLiteral("restore"), path,
                         tr("Would put %1 back as the folder, as its zip doesn't hold it: %2")
                             .arg(QStringLiteral("%1"), leftover.fate->shown()));
                else
                    step(QStringLiteral("delete"), path,
                         tr("Would delete %1, left by a removal that was cut short: its zip holds every file of it"));
            }
        }
        if (item.onlyOutgoing && !folderBack)
            continue;
        if (isRecent(item)) {
            ++recent;
            step(QStringLiteral("leave"), item.url, tr("Would leave %1 alone: ") + recentReason(item));
            continue;
        }
        bytes = saturatingAdd(bytes, item.byteSize);
        if (const std::optional<QString> why = FolderAccess::whyUnwritable(item.url.parent_path())) {
            ++failing;
            terminal_.error(
                cliError(tr("%1 would fail: can't write %2: %3").arg(pathText(item.url), resultName(item), *why)));
            continue;
        }
        // %1 stays for the path
        const QString measures =
            QStringLiteral("(%1, %2)").arg(FooterText::files(item.fileCount), shownByteCount(item.byteSize));
        step(words.raw, item.url,
             (model_.mode() == AppModel::Mode::unzip ? tr("Would unzip %1 %2") : tr("Would zip %1 %2"))
                 .arg(QStringLiteral("%1"), measures));
        if (item.hasCounterpart)
            step(QStringLiteral("trash"), beside(item, resultName(item)), words.replacing);
        if (after == AfterZip::delete_)
            step(QStringLiteral("delete"), item.url, tr("Would delete %1"));
        else if (after == AfterZip::trash)
            step(QStringLiteral("trash"), item.url, tr("Would move %1 to the Trash"));
    }
    if (options_.json) {
        QJsonObject summary{{QStringLiteral("kind"), QStringLiteral("summary")},
                            {QStringLiteral("mode"), ModeWords::of(model_.mode()).raw},
                            {QStringLiteral("outcome"), QStringLiteral("dryRun")},
                            {QStringLiteral("items"), qint64(remaining.size())},
                            {QStringLiteral("bytes"), qint64(bytes)},
                            {QStringLiteral("wouldFail"), qint64(failing)},
                            {QStringLiteral("unreadable"), qint64(model_.unreadableCount())}};
        if (options_.olderThan)
            summary.insert(QStringLiteral("recent"), qint64(recent));
        json(summary);
    } else {
        terminal_.line(tr("Would %1 %2, %3, then %4%5%6. Nothing was changed.")
                           .arg(ModeWords::shown(model_.mode()).verb.toLower(),
                                FooterText::quantity(std::int64_t(remaining.size()), model_.mode()),
                                shownByteCount(bytes), shownLabel(after, model_.mode()).toLower(),
                                recent > 0
                                    ? tr("; left alone: %1 changed within %2")
                                          .arg(FooterText::quantity(recent, model_.mode()), options_.olderThan->text())
                                    : QString(),
                                failing > 0 ? tr("; %1 would fail").arg(failing) : QString()));
    }
    if (!options_.json)
        remindUnreadable();
    end(outcome(failing > 0));
}

// In item order, as the log has them, however many are in work at once.
void CliRun::itemClosed(std::size_t position)
{
    const SidecarItem &item = model_.runner().items()[position];
    const ItemStatus &status = model_.statusOf(item.url);
    if (!status.is<ItemStatus::Done>() && !status.is<ItemStatus::Failed>())
        return;
    if (options_.json)
        itemRecord(item);
    else
        itemLine(position);
}

// "[3/12] 2023/Wedding", for the item at that position of the run set.
QString CliRun::itemHead(std::size_t position) const
{
    const std::vector<SidecarItem> &runSet = model_.runner().items();
    return QStringLiteral("[%1/%2] %3")
        .arg(QString::number(position + 1), QString::number(runSet.size()), model_.displayName(runSet[position]));
}

void CliRun::itemLine(std::size_t position)
{
    const SidecarItem &item = model_.runner().items()[position];
    const ItemStatus &status = model_.statusOf(item.url);
    const auto *failure = status.as<ItemStatus::Failed>();
    if (options_.quiet && !failure)
        return;
    const QString head = itemHead(position) + QStringLiteral(": ");
    if (failure) {
        terminal_.error(head + tr("FAILED %1", "an item's line; %1 why").arg(failure->shown));
        redraw();
        return;
    }
    const auto *done = status.as<ItemStatus::Done>();
    terminal_.line(head + shownDoneText(item, done->size)
                   + (done->replacedShown.isEmpty() ? QString() : QStringLiteral("; ") + done->replacedShown));
    redraw();
}

void CliRun::itemRecord(const SidecarItem &item)
{
    const ItemStatus &status = model_.statusOf(item.url);
    const auto *done = status.as<ItemStatus::Done>();
    const auto *failure = status.as<ItemStatus::Failed>();
    QJsonObject record{
        {QStringLiteral("kind"), ModeWords::of(item).noun},
        {QStringLiteral("path"), pathText(item.url)},
        {QStringLiteral("outcome"), done ? QStringLiteral("done") : QStringLiteral("failed")},
        {QStringLiteral("message"), done ? doneText(item, done->size) : failure->message},
        {QStringLiteral("files"), qint64(item.fileCount)},
        {QStringLiteral("bytes"), qint64(item.byteSize)},
        {QStringLiteral("seconds"), seconds(itemEnded_[item.url] - itemStarted_[item.url])},
    };
    if (done)
        record.insert(QStringLiteral("resultBytes"), qint64(done->size));
    if (done && !done->replaced.isEmpty())
        record.insert(QStringLiteral("replaced"), done->replaced);
    json(record);
}

void CliRun::runFinished()
{
    const bool anyFailed = !model_.failed().empty();
    if (options_.json) {
        jsonSummary();
    } else {
        terminal_.line(FooterText::summary(facts()));
        if (const RunFigures figures = RunFigures::of(model_, zipSizes_); figures.items > 0)
            terminal_.line(figures.text(model_.mode()));
        remindUnreadable();
    }
    if (options_.reportFile)
        writeReport();
    end(interruptedBy_ ? statusAfter(*interruptedBy_) : outcome(anyFailed));
}

// The end of a run, or of one with nothing to do.
void CliRun::jsonSummary()
{
    const FooterText::Facts facts = this->facts();
    const RunFigures figures = RunFigures::of(model_, zipSizes_);
    QJsonObject summary{
        {QStringLiteral("kind"), QStringLiteral("summary")},
        {QStringLiteral("mode"), ModeWords::of(model_.mode()).raw},
        {QStringLiteral("outcome"),
         model_.runner().wasCancelled() ? QStringLiteral("cancelled") : QStringLiteral("finished")},
        {QStringLiteral("done"), qint64(facts.done)},
        {QStringLiteral("failed"), qint64(facts.failed)},
        {QStringLiteral("left"), qint64(facts.remaining - facts.failed)},
        {QStringLiteral("unreadable"), qint64(model_.unreadableCount())},
        {QStringLiteral("seconds"), seconds(model_.runner().elapsed().value_or(std::chrono::nanoseconds(0)))},
        // Of the items done: what they held, and what they take now.
        {QStringLiteral("files"), qint64(figures.files)},
        {QStringLiteral("bytesBefore"), qint64(figures.bytesBefore)},
        {QStringLiteral("bytesAfter"), qint64(figures.bytesAfter)}};
    if (options_.olderThan)
        summary.insert(QStringLiteral("recent"), qint64(model_.remaining().size() - taken().size()));
    json(summary);
}

// The model's report, with when the run began, how long it took and whether
// it was cancelled under its first line.
void CliRun::writeReport()
{
    QStringList lines = model_.shownReport().split(u'\n');
    const QDateTime started = model_.runner().started().value_or(QDateTime::currentDateTime());
    const QStringList facts{
        tr("Started: %1").arg(started.toOffsetFromUtc(started.offsetFromUtc()).toString(Qt::ISODate)),
        tr("Took: %1").arg(Duration::shownDescription(model_.runner().elapsed().value_or(std::chrono::nanoseconds(0)))),
        model_.runner().wasCancelled() ? tr("Cancelled: yes") : tr("Cancelled: no")};
    lines = QStringList{lines.takeFirst()} + facts + lines;
    QSaveFile file(*options_.reportFile);
    if (!file.open(QIODevice::WriteOnly) || file.write(lines.join(u'\n').toUtf8() + '\n') < 0 || !file.commit())
        terminal_.error(cliError(tr("can't write the report to %1: %2").arg(*options_.reportFile, file.errorString())));
}

void CliRun::redraw()
{
    if (!terminal_.interactive() || options_.quiet || options_.json || model_.phase() != AppModel::Phase::running)
        return;
    const QDateTime now = QDateTime::currentDateTime();
    const RunController &run = model_.runner();
    QStringList footer = FooterText::runningParts(FooterText::Facts::of(model_, now));
    const std::vector<std::filesystem::path> inWork = run.inWork();
    // With several in work the footer's parts say it all: done and in work.
    const std::optional<std::size_t> position = inWork.size() == 1 ? run.position(inWork.front()) : std::nullopt;
    if (!position || run.wasCancelled()) {
        terminal_.status(footer.join(separator));
        return;
    }
    // The line's head says what the footer's "Folder 3 of 12" would.
    footer.removeFirst();
    const SidecarItem &item = run.items()[*position];
    ItemRow::Values values;
    values.item = item;
    values.status = model_.statusOf(item.url);
    values.lastActivity = model_.lastActivity(item.url);
    values.after = model_.afterRun();
    QStringList parts{itemHead(*position)};
    for (const ItemRow::Line &line : ItemRow::detail(values, now).lines)
        parts << line.text;
    parts << footer;
    terminal_.status(parts.join(separator));
}

void CliRun::json(const QJsonObject &record)
{
    terminal_.line(QString::fromUtf8(QJsonDocument(record).toJson(QJsonDocument::Compact)));
}

void CliRun::end(int status)
{
    if (ended_)
        return;
    ended_ = true;
    ticker_.stop();
    emit finished(status);
}
