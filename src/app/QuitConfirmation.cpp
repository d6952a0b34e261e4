/*
 * Asks before a run is given up, and cancels it once the answer is to quit. confirm() returns true
 * at once in any other phase; during a run, true comes only by way of the quit button and
 * quitDuringRun(). That function writes its log line first and then cancels, and does nothing when
 * no run is under way.
 */
#include "app/QuitConfirmation.h"

#include "model/AppModel.h"
#include "support/ActivityLog.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

namespace QuitConfirmation {

bool confirm(AppModel &model, QWidget *parent)
{
    if (model.phase() != AppModel::Phase::running)
        return true;
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Tolvane"),
                    QCoreApplication::translate("QuitConfirmation", "Zipping is still in progress"),
                    QMessageBox::NoButton, parent);
    box.setInformativeText(QCoreApplication::translate("QuitConfirmation",
                                                       "If you quit now, the current zip is stopped and its folder is "
                                                       "left untouched. The remaining folders won't be zipped."));
    QPushButton *keep =
        box.addButton(QCoreApplication::translate("QuitConfirmation", "&Keep Zipping"), QMessageBox::RejectRole);
    QPushButton *quit =
        box.addButton(QCoreApplication::translate("QuitConfirmation", "&Quit Anyway"), QMessageBox::DestructiveRole);
    // Enter, Escape and closing the box all keep the run going.
    box.setDefaultButton(keep);
    box.setEscapeButton(keep);
    // exec() runs its own event loop, so the run goes on and the model can change phase behind the
    // box.
    box.exec();
    // The run may have ended while the question was up; then there is nothing to stop.
    if (box.clickedButton() != quit)
        return false;
    quitDuringRun(model);
    return true;
}

void quitDuringRun(AppModel &model)
{
    if (model.phase() != AppModel::Phase::running)
        return;
    ActivityLog::shared().log(QStringLiteral("Quit during a run"));
    model.cancel();
}

} // namespace QuitConfirmation
