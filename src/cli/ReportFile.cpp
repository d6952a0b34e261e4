#include "cli/ReportFile.h"

#include "cli/CliOptions.h"
#include "support/Duration.h"

#include <QSaveFile>

void ReportFile::write(const AppModel &model, const QString &path, Terminal &terminal)
{
    QStringList lines = model.shownReport().split(u'\n');
    const RunController &run = model.runner();
    const QDateTime started = run.started().value_or(QDateTime::currentDateTime());
    const char *cancelled = run.wasCancelled() ? QT_TRANSLATE_NOOP("ReportFile", "Cancelled: yes")
                                               : QT_TRANSLATE_NOOP("ReportFile", "Cancelled: no");
    const QStringList facts{
        tr("Started: %1").arg(started.toOffsetFromUtc(started.offsetFromUtc()).toString(Qt::ISODate)),
        tr("Took: %1").arg(Duration::shownDescription(run.elapsed().value_or(std::chrono::nanoseconds(0)))),
        tr(cancelled)};
    lines = QStringList{lines.takeFirst()} + facts + lines;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(lines.join(u'\n').toUtf8() + '\n') < 0 || !file.commit())
        terminal.error(cliError(tr("can't write the report to %1: %2").arg(path, file.errorString())));
}
