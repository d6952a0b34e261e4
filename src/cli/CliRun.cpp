#include "CliRun.h"

#include "ByteCountFormat.h"
#include "FooterText.h"
#include "ItemRow.h"
#include "PathText.h"
#include "StatusLog.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <algorithm>
#include <csignal>

namespace {

const QString separator = QStringLiteral(" · ");

bool unzipping(const AppModel &model) { return model.mode() == AppModel::Mode::unzip; }

// What a signal's death would have told the shell: 128 + its number.
int statusAfter(int signal) { return 128 + signal; }

QString whatBecomesOfTheSource(AfterZip after, bool archive)
{
    const QString thing = archive ? QStringLiteral("zip") : QStringLiteral("folder");
    switch (after) {
    case AfterZip::delete_:
        return QStringLiteral("then the %1 is deleted").arg(thing);
    case AfterZip::trash:
        return QStringLiteral("then the %1 goes to the Trash").arg(thing);
    case AfterZip::keep:
        break;
    }
    return QStringLiteral("and the %1 is kept").arg(thing);
}

} // namespace

CliRun::CliRun(const CliOptions &options, AppModel &model, Terminal &terminal)
    : options_(options), model_(model), terminal_(terminal)
{
    ticker_.setInterval(1000);
    connect(&ticker_, &QTimer::timeout, this, [this] {
        if (options_.json)
            json(QStringLiteral("running"));
        redraw();
    });
}

void CliRun::start()
{
    connect(&model_, &AppModel::phaseChanged, this, &CliRun::phaseChanged);
    connect(&model_, &AppModel::statusChanged, this, &CliRun::statusChanged);
    if (options_.command == CliOptions::Command::unzip)
        model_.setMode(AppModel::Mode::unzip);
    model_.open(options_.folder);
}

void CliRun::interrupt(int signal)
{
    if (interruptedBy_) {
        if (!options_.quiet && !options_.json)
            terminal_.error(QStringLiteral("Cleaning up; Tolvane stops as soon as the item in work has let go of its files."));
        return;
    }
    interruptedBy_ = signal;
    if (!options_.quiet && !options_.json)
        terminal_.error(QStringLiteral("Cancelling…"));
    if (options_.json && model_.phase() == AppModel::Phase::running)
        json(QStringLiteral("cancel"));
    if (model_.phase() == AppModel::Phase::scanning || model_.phase() == AppModel::Phase::running)
        model_.cancel();
    else
        end(statusAfter(signal));
}

void CliRun::phaseChanged()
{
    switch (model_.phase()) {
    case AppModel::Phase::idle: // a cancelled scan
        end(statusAfter(interruptedBy_.value_or(SIGINT)));
        return;
    case AppModel::Phase::scanning:
        return;
    case AppModel::Phase::ready:
        scanned();
        return;
    case AppModel::Phase::running:
        ticker_.start();
        redraw();
        return;
    case AppModel::Phase::finished:
        ticker_.stop();
        if (options_.json)
            json(QStringLiteral("finished"));
        else
            terminal_.line(FooterText::summary(FooterText::Facts::of(model_, QDateTime::currentDateTime())));
        if (options_.reportFile) {
            QSaveFile file(*options_.reportFile);
            if (!file.open(QIODevice::WriteOnly) || file.write(model_.report().toUtf8() + '\n') < 0 || !file.commit())
                terminal_.error(QStringLiteral("tolvane-cli: couldn't write the report to %1: %2")
                                    .arg(*options_.reportFile, file.errorString()));
        }
        if (interruptedBy_)
            end(statusAfter(*interruptedBy_));
        else
            end(model_.failed().empty() ? 0 : 1);
        return;
    }
}

void CliRun::scanned()
{
    if (options_.json && options_.command != CliOptions::Command::scan)
        json(QStringLiteral("scanned"));
    if (options_.command == CliOptions::Command::scan) {
        listScan();
        end(0);
        return;
    }
    if (options_.dryRun) {
        listDryRun();
        end(0);
        return;
    }
    const std::vector<SidecarItem> remaining = model_.remaining();
    if (remaining.empty()) {
        if (!options_.json)
            terminal_.line(model_.items().empty()
                               ? (unzipping(model_) ? QStringLiteral("No CaptureOne.zip files in this folder.")
                                                    : QStringLiteral("No CaptureOne folders in this folder."))
                               : FooterText::summary(FooterText::Facts::of(model_, QDateTime::currentDateTime())));
        end(0);
        return;
    }
    model_.run(remaining);
}

void CliRun::listScan()
{
    std::int64_t folders = 0, zips = 0, files = 0, folderBytes = 0, zipBytes = 0;
    for (const SidecarItem &item : model_.scanned()) {
        const bool archive = item.kind == SidecarItem::Kind::archive;
        (archive ? zips : folders) += 1;
        files += archive ? 0 : item.fileCount;
        (archive ? zipBytes : folderBytes) += item.byteSize;
        if (options_.json) {
            const QJsonObject object{
                {QStringLiteral("kind"), archive ? QStringLiteral("zip") : QStringLiteral("folder")},
                {QStringLiteral("path"), pathText(item.url)},
                {QStringLiteral("files"), qint64(item.fileCount)},
                {QStringLiteral("items"), qint64(item.itemCount)},
                {QStringLiteral("bytes"), qint64(item.byteSize)},
                {QStringLiteral("counterpart"), item.hasCounterpart},
            };
            terminal_.line(QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)));
            continue;
        }
        QStringList parts{archive ? QStringLiteral("zip   ") : QStringLiteral("folder"), pathText(item.url),
                          QStringLiteral("%1 files").arg(item.fileCount), QStringLiteral("%1 items").arg(item.itemCount),
                          byteCountText(item.byteSize) + (archive ? QStringLiteral(" unzipped") : QString())};
        if (item.hasCounterpart) {
            ItemRow::Values values;
            values.item = item;
            if (const auto note = ItemRow::detail(values, QDateTime::currentDateTime()).beside)
                parts << note->text;
        }
        terminal_.line(parts.join(separator));
    }
    if (!options_.json)
        terminal_.line(QStringLiteral("%1 folders (%2 files, %3) and %4 zips (%5 unzipped)")
                           .arg(QString::number(folders), QString::number(files), byteCountText(folderBytes),
                                QString::number(zips), byteCountText(zipBytes)));
}

void CliRun::listDryRun()
{
    const bool archive = unzipping(model_);
    const std::vector<SidecarItem> remaining = model_.remaining();
    std::int64_t bytes = 0;
    for (const SidecarItem &item : remaining) {
        bytes += item.byteSize;
        terminal_.line(QStringLiteral("%1: %2 files, %3; would be %4, %5")
                           .arg(pathText(item.url), QString::number(item.fileCount), byteCountText(item.byteSize),
                                archive ? QStringLiteral("unzipped") : QStringLiteral("zipped"),
                                whatBecomesOfTheSource(model_.afterRun(), archive)));
    }
    terminal_.line(QStringLiteral("Would %1 %2 %3, %4, then %5. Nothing was changed.")
                       .arg(archive ? QStringLiteral("unzip") : QStringLiteral("zip"), QString::number(remaining.size()),
                            archive ? QStringLiteral("zips") : QStringLiteral("folders"), byteCountText(bytes),
                            label(model_.afterRun(), model_.mode()).toLower()));
}

void CliRun::statusChanged(const std::filesystem::path &url)
{
    const ItemStatus &status = model_.statusOf(url);
    if (status.is<ItemStatus::Done>() || status.is<ItemStatus::Failed>()) {
        const auto &runSet = model_.runSet();
        const auto found = std::find_if(runSet.begin(), runSet.end(), [&](const SidecarItem &item) { return item.url == url; });
        if (found != runSet.end())
            itemLine(*found);
    }
}

void CliRun::itemLine(const SidecarItem &item)
{
    const ItemStatus &status = model_.statusOf(item.url);
    const auto *failure = status.as<ItemStatus::Failed>();
    if (options_.json || (options_.quiet && !failure))
        return;
    const auto &runSet = model_.runSet();
    const auto position = std::find_if(runSet.begin(), runSet.end(), [&](const SidecarItem &in) { return in.url == item.url; })
                          - runSet.begin() + 1;
    const QString head = QStringLiteral("[%1/%2] %3: ").arg(QString::number(position), QString::number(runSet.size()),
                                                           model_.displayName(item));
    if (failure) {
        terminal_.line(head + QStringLiteral("FAILED ") + failure->message);
        return;
    }
    ItemRow::Values values;
    values.item = item;
    values.status = status;
    terminal_.line(head + ItemRow::detail(values, QDateTime::currentDateTime()).lines.front().text);
    redraw();
}

void CliRun::redraw()
{
    if (!terminal_.interactive() || options_.quiet || options_.json || model_.phase() != AppModel::Phase::running)
        return;
    const QDateTime now = QDateTime::currentDateTime();
    // The footer's parts after its "Folder 3 of 12", which the line's head says.
    QStringList footer = FooterText::runningSummary(FooterText::Facts::of(model_, now)).split(separator);
    const auto &active = model_.activeItem();
    if (!active || model_.wasCancelled()) {
        terminal_.status(footer.join(separator));
        return;
    }
    footer.removeFirst();
    const auto &runSet = model_.runSet();
    const auto found = std::find_if(runSet.begin(), runSet.end(), [&](const SidecarItem &item) { return item.url == *active; });
    if (found == runSet.end())
        return;
    ItemRow::Values values;
    values.item = *found;
    values.status = model_.statusOf(*active);
    values.lastActivity = model_.lastActivity();
    values.after = model_.afterRun();
    const ItemRow::Detail detail = ItemRow::detail(values, now);
    QStringList parts{QStringLiteral("[%1/%2] %3").arg(QString::number(found - runSet.begin() + 1),
                                                       QString::number(runSet.size()), model_.displayName(*found))};
    for (const ItemRow::Line &line : detail.lines)
        parts << line.text;
    parts << footer;
    terminal_.status(parts.join(separator));
}

void CliRun::json(const QString &event)
{
    terminal_.line(QString::fromUtf8(StatusLog::record(model_, event)).chopped(1));
}

void CliRun::end(int status)
{
    if (ended_)
        return;
    ended_ = true;
    ticker_.stop();
    emit finished(status);
}
