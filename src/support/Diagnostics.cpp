/*
 * Gathers a diagnostics archive and hands it to the user's mail program, or shows it in the file
 * manager when no mail can be composed. Sending is a coroutine: the archive is made on a worker,
 * and the alerts, the clipboard and the folders go through the caller's Ui functions afterwards.
 * The activity log can be shown by itself along the same reveal path.
 */
#include "support/Diagnostics.h"

#include "core/BuildConfig.h"
#include "core/Failure.h"
#include "platform/Mail.h"
#include "platform/Reveal.h"
#include "platform/SystemInfo.h"
#include "support/ActivityLog.h"
#include "support/AppVersion.h"
#include "support/DiagnosticsArchive.h"
#include "support/SupportLogging.h"
#include "support/Worker.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <qcoro/qcorofuture.h>

#include <cmath>
#include <exception>

namespace Diagnostics {
namespace {

// Shows the file selected in the file manager; without one on the session
// bus, opens the folder that holds it.
void reveal(const QString &path, const Ui &ui)
{
    if (!Reveal::showItem(path))
        ui.openFolder(QFileInfo(path).absolutePath());
}

// The alert comes last because its text says that the address is already on the clipboard and the
// zip already shown.
void showFallback(const QString &zip, const Ui &ui)
{
    const QString address = supportAddress();
    ui.copyToClipboard(address);
    reveal(zip, ui);
    ui.alert(QCoreApplication::translate("Diagnostics", "Email the diagnostics to %1").arg(address),
             QCoreApplication::translate("Diagnostics",
                                         "Mail isn't set up on this computer, so the diagnostics zip is shown in the "
                                         "file manager instead. Attach it to an email from any mail app. The address "
                                         "is on your clipboard."));
}

} // namespace

QString systemSummary() { return systemSummary(SystemInfo::current()); }

QString systemSummary(const SystemInfo &info)
{
    // Decimal gigabytes, halves rounded away from zero.
    const long long gigabytes = std::llround(double(info.memory) / 1e9);
    // Memory is counted in powers of ten: 16 GiB is 17179869184 bytes and shows as 17 GB.
    return QStringLiteral("%1, %2, %3, %4 cores, %5 GB")
        .arg(info.os, info.model, info.architecture)
        .arg(info.cores)
        .arg(gigabytes);
}

QString supportAddress() { return QStringLiteral(TOLVANE_SUPPORT_EMAIL); }

QCoro::Task<> send(const std::optional<QString> &givenReport, const Ui &givenUi)
{
    // Copied before the first wait, while the caller's are still there.
    const std::optional<QString> report = givenReport;
    const Ui ui = givenUi;
    // The lambda holds its own copy of the report, so the worker shares no text with this
    // coroutine.
    const auto gather = [report] { return DiagnosticsArchive::make(report); };
    auto gathered = co_await onWorker(gather);
    QString zip;
    try {
        // A failure to make the archive comes out of take(), so the call has to be inside the try
        // block.
        zip = QFile::decodeName(gathered.take().c_str());
    } catch (const std::exception &error) {
        qCDebug(lcSupport) << "diagnostics not gathered:" << error.what();
        ui.alert(QCoreApplication::translate("Diagnostics", "Couldn't gather the diagnostics"),
                 Zipper::reasonOf(error).shown());
        // Without an archive there is nothing to attach, so neither the mail nor the fallback is
        // tried.
        co_return;
    }
    qCDebug(lcSupport) << "diagnostics gathered in" << zip;
    const QString version = AppVersion::full();
    const QString subject = QStringLiteral("Tolvane ") + version + QStringLiteral(" diagnostics");
    // The text ends after the question, leaving the user to write the answer below it.
    const QString body = QStringLiteral("Hi, here are the diagnostics from Tolvane ") + version
                         + QStringLiteral(".\n\nWhat happened:\n\n");
    if (!co_await Mail::compose(supportAddress(), subject, body, zip)) {
        qCDebug(lcSupport) << "no mail composed: the zip is shown instead";
        showFallback(zip, ui);
    }
}

void showLog(const Ui &ui)
{
    ActivityLog &log = ActivityLog::shared();
    // Lines may still be queued for the log's thread; without this wait the file could seem
    // missing just after its first line was logged.
    log.drain();
    if (QFileInfo::exists(log.file()))
        reveal(log.file(), ui);
    else // the log folder itself may not exist yet
        ui.openFolder(QFileInfo(log.directory()).absolutePath());
}

} // namespace Diagnostics
