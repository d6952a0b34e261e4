/*
 * Runs xdg-email as a child process and turns how it ends, or that it still runs after five
 * seconds, into one yes or no. The process object has no parent, so each co_return after its
 * creation has to arrange its deletion.
 */
#include "platform/Mail.h"

#include "platform/PlatformLogging.h"

#include <QProcess>
#include <QStandardPaths>
#include <qcoro/qcoroprocess.h>

namespace Mail {
namespace {

// xdg-email normally returns once the composer is up, but some mail clients
// keep it until they close; by then their composer is showing.
constexpr std::chrono::milliseconds answerWait{5000};

} // namespace

QCoro::Task<bool> compose(const QString &address, const QString &subject, const QString &body,
                          const QString &attachment)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    if (program.isEmpty()) {
        qCDebug(lcPlatform) << "no mail composer: xdg-email is not on PATH";
        co_return false;
    }
    auto *process = new QProcess;
    process->setProgram(program);
    process->setArguments({QStringLiteral("--subject"), subject, QStringLiteral("--body"), body,
                           QStringLiteral("--attach"), attachment, address});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->start();
    const bool finished = co_await qCoro(process).waitForFinished(answerWait);
    // A program that never started also ends up unfinished; the state tells it from a timeout.
    if (!finished && process->state() == QProcess::Running) {
        qCDebug(lcPlatform) << "xdg-email still runs: the composer is taken to be up";
        // Destroying a QProcess kills a child that still runs, so deletion waits for the exit.
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        co_return true;
    }
    // UnknownError is QProcess's initial value, so here it means no error; a failed start shows as
    // FailedToStart.
    const bool composed = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0
                          && process->error() == QProcess::UnknownError;
    qCDebug(lcPlatform) << "xdg-email ended" << process->exitStatus() << process->exitCode() << process->error();
    delete process;
    co_return composed;
}

} // namespace Mail
