#include "Mail.h"

#include <QProcess>
#include <QStandardPaths>

namespace Mail {
namespace {

// xdg-email normally returns once the composer is up, but some mail clients
// keep it until they close; by then their composer is showing.
constexpr int answerWaitMs = 5000;

} // namespace

bool compose(const QString &address, const QString &subject, const QString &body, const QString &attachment)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    if (program.isEmpty())
        return false;
    auto *process = new QProcess;
    process->setProgram(program);
    process->setArguments({QStringLiteral("--subject"), subject, QStringLiteral("--body"), body,
                           QStringLiteral("--attach"), attachment, address});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->start();
    if (!process->waitForFinished(answerWaitMs) && process->state() == QProcess::Running) {
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        return true;
    }
    const bool composed = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0
                          && process->error() == QProcess::UnknownError;
    delete process;
    return composed;
}

} // namespace Mail
