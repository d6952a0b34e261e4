/*
 * Holds the report's file open from before the run until write() fills it. QSaveFile collects the
 * text in a temporary file and puts it in place at commit(), so an older report stays as it was
 * until then. open() must have succeeded before write(), which lets go of the file at its end, so
 * each open() serves one write().
 */
#include "cli/ReportFile.h"

#include "cli/CliOptions.h"
#include "support/Duration.h"

ReportFile::ReportFile() = default;

ReportFile::~ReportFile() = default;

std::optional<QString> ReportFile::open(const QString &path)
{
    auto file = std::make_unique<QSaveFile>(path);
    if (!file->open(QIODevice::WriteOnly))
        return file->errorString();
    // Kept only once it is open, so isOpen() stays false after a failure.
    file_ = std::move(file);
    return std::nullopt;
}

bool ReportFile::write(const AppModel &model, bool dryRun,
                       const std::function<QString(const SidecarItem &)> &whyNotDone, Terminal &terminal)
{
    QStringList lines = model.shownReport(whyNotDone).split(u'\n');
    QStringList facts;
    if (dryRun) {
        facts << tr("Dry run: nothing was changed.");
    } else {
        const RunController &run = model.runner();
        // A command that found nothing to do has no start; the time of writing stands in, with a
        // duration of 0.
        const QDateTime started = run.started().value_or(QDateTime::currentDateTime());
        const char *cancelled = run.wasCancelled() ? QT_TRANSLATE_NOOP("ReportFile", "Cancelled: yes")
                                                   : QT_TRANSLATE_NOOP("ReportFile", "Cancelled: no");
        // Given a fixed offset, the ISO text carries it, as in +02:00; a plain local time would be
        // written without one.
        facts << tr("Started: %1").arg(started.toOffsetFromUtc(started.offsetFromUtc()).toString(Qt::ISODate))
              << tr("Took: %1").arg(Duration::shownDescription(run.elapsed().value_or(std::chrono::nanoseconds(0))))
              << tr(cancelled);
    }
    // split() gives at least one entry, so takeFirst() has one to take. The facts go between that
    // line and the rest.
    lines = QStringList{lines.takeFirst()} + facts + lines;
    // commit() is reached only when the write succeeded. The message needs the file's name and
    // error, so file_ is reset after it.
    const bool written = file_->write(lines.join(u'\n').toUtf8() + '\n') >= 0 && file_->commit();
    if (!written)
        terminal.error(cliError(tr("can't write the report to %1: %2").arg(file_->fileName(), file_->errorString())));
    file_.reset();
    return written;
}
