#include "DesktopUi.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QMessageBox>
#include <QPointer>
#include <QUrl>

namespace DesktopUi {

void copyText(const QString &text)
{
    QClipboard *clipboard = QApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
}

Diagnostics::Ui forWindow(QWidget *window)
{
    const QPointer<QWidget> parent(window);
    return {[parent](const QString &message, const QString &informative) {
                QMessageBox box(QMessageBox::Warning, QStringLiteral("Tolvane"), message, QMessageBox::Ok, parent);
                box.setInformativeText(informative);
                box.exec();
            },
            copyText,
            [](const QString &folder) { QDesktopServices::openUrl(QUrl::fromLocalFile(folder)); }};
}

} // namespace DesktopUi
