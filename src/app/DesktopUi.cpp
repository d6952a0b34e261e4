/*
 * Supplies the diagnostics with callbacks for a warning box, the clipboard and opening a folder.
 */
#include "app/DesktopUi.h"

#include "app/FileManager.h"

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QPointer>

namespace DesktopUi {

void copyText(const QString &text)
{
    QClipboard *clipboard = QApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
}

Diagnostics::Ui forWindow(QWidget *window)
{
    // The callback may outlive the window; QPointer then turns null and the box opens without a
    // parent instead of using a dangling pointer.
    const QPointer<QWidget> parent(window);
    return {[parent](const QString &message, const QString &informative) {
                QMessageBox box(QMessageBox::Warning, QStringLiteral("Tolvane"), message, QMessageBox::Ok, parent);
                box.setInformativeText(informative);
                box.exec();
            },
            copyText, FileManager::openFolder};
}

} // namespace DesktopUi
