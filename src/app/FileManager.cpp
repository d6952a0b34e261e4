/*
 * Hands a path to Reveal first and, when that declines, starts xdg-open on the folder. The
 * fallback runs asynchronously: the call returns at once, and the process's signals later either
 * free it quietly or raise an alert that names the path.
 */
#include "app/FileManager.h"

#include "app/AppLogging.h"
#include "platform/Reveal.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QUrl>

namespace FileManager {
namespace {

void showFailure(const QString &path)
{
    auto *box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Tolvane"),
                                QCoreApplication::translate("FileManager", "Couldn't open a file manager"),
                                QMessageBox::Ok, QApplication::activeWindow());
    box->setInformativeText(
        QCoreApplication::translate("FileManager", "No program on this computer opened %1.").arg(path));
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

// xdg-open, not QDesktopServices: only its exit status tells that nothing
// took the folder. One still running when the window closes is left so: it
// may be the file manager itself.
void open(const QString &folder, const QString &named)
{
    // Has no parent, so each outcome below must schedule its deletion.
    auto *opener = new QProcess;
    const auto failed = [opener, named] {
        qCDebug(lcApp) << "no file manager opened" << named << opener->errorString();
        showFailure(named);
        opener->deleteLater();
    };
    // A crash is reported here and by finished as well; taking only FailedToStart, after which
    // finished never comes, keeps the alert from showing twice.
    QObject::connect(opener, &QProcess::errorOccurred, qApp, [opener, failed](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            failed();
    });
    QObject::connect(opener, &QProcess::finished, qApp, [opener, failed](int status, QProcess::ExitStatus how) {
        if (how != QProcess::NormalExit || status != 0)
            failed();
        else
            opener->deleteLater();
    });
    // Nothing here reads the child's output, so it goes to this program's own streams.
    opener->setProcessChannelMode(QProcess::ForwardedChannels);
    opener->start(QStringLiteral("xdg-open"), {QUrl::fromLocalFile(folder).toString(QUrl::FullyEncoded)});
}

} // namespace

void showItem(const QString &path)
{
    // For /a/b.zip the fallback opens /a, while an alert would still name /a/b.zip.
    if (!Reveal::showItem(path))
        open(QFileInfo(path).absolutePath(), path);
}

void openFolder(const QString &folder) { open(folder, folder); }

} // namespace FileManager
