/*
 * Builds the File and Help menus and ties each setting to the model in both directions: the action
 * writes to the model, and the model's change signal sets the check mark again. One function
 * enables or disables the File items that a scan or a run must not disturb, and it is called once
 * directly to set the first state. The report for the diagnostics is made when its item is chosen,
 * not before. The lambdas keep references to the model, so it has to outlive the menus.
 */
#include "app/Menus.h"

#include "app/ContentView.h"
#include "app/DesktopUi.h"
#include "app/LogWindow.h"
#include "app/MainWindow.h"
#include "app/Updater.h"
#include "core/BuildConfig.h"
#include "model/AppModel.h"
#include "support/AppVersion.h"
#include "support/Diagnostics.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QMenuBar>
#include <QMessageBox>

namespace {

// How many items a run has in work at once. Beside the other setting for
// every run, in the File menu: it suits the computer and the drive, not one
// run, and the footer keeps to what becomes of the sources.
QMenu *addJobsMenu(QMenu &file, AppModel &model)
{
    QMenu *menu = file.addMenu(QCoreApplication::translate("Menus", "&Items at Once"));
    // A QActionGroup is exclusive by default: checking one count unchecks the one before.
    auto *group = new QActionGroup(menu);
    const auto add = [&](const QString &text, JobCount jobs) {
        QAction *action = menu->addAction(text);
        action->setCheckable(true);
        group->addAction(action);
        // triggered comes from the user's choice and not from setChecked(), so show() below can
        // move the mark without writing to the model again.
        QObject::connect(action, &QAction::triggered, &model, [&model, jobs] { model.setJobs(jobs); });
        // Each entry compares itself with the model; with 1 to 4 and automatic on offer, a count
        // of 6 would leave them all unchecked.
        const auto show = [&model, action, jobs] { action->setChecked(model.jobs() == jobs); };
        QObject::connect(&model, &AppModel::jobsChanged, action, show);
        show();
    };
    add(QCoreApplication::translate("Menus", "&One at a Time"), JobCount{1});
    // The digit itself takes the mark: n = 3 gives "&3 at Once", chosen with the key 3.
    for (int n = 2; n <= 4; ++n)
        add(QCoreApplication::translate("Menus", "&%1 at Once").arg(n), JobCount{n});
    menu->addSeparator();
    add(QCoreApplication::translate("Menus", "&Automatic: One per Core, One on a Spinning Disk"),
        JobCount::automaticCount());
    return menu;
}

} // namespace

void addMenus(MainWindow &window, AppModel &model, Updater &updater)
{
    QMenu *file = window.menuBar()->addMenu(QCoreApplication::translate("Menus", "&File"));
    QAction *choose = file->addAction(QCoreApplication::translate("Menus", "&Choose Folder…"), window.content(),
                                      &ContentView::chooseFolder);
    choose->setShortcut(QKeySequence::Open);
    QAction *rescan = file->addAction(QCoreApplication::translate("Menus", "&Rescan"), &model, &AppModel::rescan);
    rescan->setShortcuts({QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_R)});
    // Proves the zips already made, as an unzip would, and changes nothing.
    QAction *check = file->addAction(QCoreApplication::translate("Menus", "Chec&k Zips"), &model,
                                     [&model] { model.checkZips(model.preferences()); });
    check->setObjectName(QStringLiteral("checkZips"));
    file->addSeparator();
    // A setting for every run rather than a choice per run: the footer keeps
    // to what becomes of the sources.
    QAction *store = file->addAction(QCoreApplication::translate("Menus", "&Store Files That Don't Compress"));
    store->setCheckable(true);
    // Set before toggled is connected, so the first state is not written back to the model.
    store->setChecked(model.storeIncompressible());
    // toggled also fires when the model's signal changes the check mark, which calls the setter
    // once more with the value the model already has. setChecked() with an unchanged state emits
    // nothing, and that ends the round.
    QObject::connect(store, &QAction::toggled, &model, &AppModel::setStoreIncompressible);
    QObject::connect(&model, &AppModel::storeIncompressibleChanged, store,
                     [&model, store] { store->setChecked(model.storeIncompressible()); });
    QMenu *atOnce = addJobsMenu(*file, model);
    file->addSeparator();
    // Off, a folder whose attributes a zip would lose keeps them and stays.
    QAction *drop = file->addAction(QCoreApplication::translate("Menus", "&Drop Extended Attributes and ACLs"));
    drop->setWhatsThis(QCoreApplication::translate(
        "Menus", "Zip folders even where their files have extended attributes or access control lists (ACLs), which "
                 "a zip can't hold: they are lost, and the log says so."));
    drop->setCheckable(true);
    drop->setChecked(model.dropXattrs());
    QObject::connect(drop, &QAction::toggled, &model, &AppModel::setDropXattrs);
    QObject::connect(&model, &AppModel::dropXattrsChanged, drop,
                     [&model, drop] { drop->setChecked(model.dropXattrs()); });
    file->addSeparator();
    // Through the window's close, which asks first during a run.
    QAction *quit = file->addAction(QCoreApplication::translate("Menus", "&Quit"), &window, &QWidget::close);
    // not QKeySequence::Quit, which some platforms' key schemes leave empty
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    // The action pointers are captured by value, since they are locals and the connections outlast
    // this call. A finished run leaves the settings enabled, while Rescan and Check Zips also need
    // a root.
    const auto updateChoose = [&model, choose, rescan, check, store, atOnce, drop] {
        const bool busy = model.phase() == AppModel::Phase::scanning || model.phase() == AppModel::Phase::running;
        choose->setEnabled(!busy);
        rescan->setEnabled(!busy && model.root().has_value());
        check->setEnabled(!busy && model.root().has_value());
        // one way for every item of a run
        store->setEnabled(!busy);
        // Greys the whole submenu, so its entries need no state of their own.
        atOnce->setEnabled(!busy);
        drop->setEnabled(!busy);
    };
    QObject::connect(&model, &AppModel::phaseChanged, choose, updateChoose);
    QObject::connect(&model, &AppModel::rootChanged, choose, updateChoose);
    updateChoose();

    QMenu *help = window.menuBar()->addMenu(QCoreApplication::translate("Menus", "&Help"));
    help->addAction(QCoreApplication::translate("Menus", "Send &Diagnostics…"), &window, [&window, &model] {
        // An empty item list sends no report rather than an empty one.
        const auto report = model.items().empty() ? std::nullopt : std::optional<QString>(model.report());
        Diagnostics::send(report, DesktopUi::forWindow(&window));
    });
    help->addAction(QCoreApplication::translate("Menus", "Ac&tivity Log"), &window,
                    [&window] { LogWindow::showFor(window); });
    help->addAction(QCoreApplication::translate("Menus", "Show &Log in File Manager"), &window,
                    [&window] { Diagnostics::showLog(DesktopUi::forWindow(&window)); });
    help->addSeparator();
    QAction *update = help->addAction(QCoreApplication::translate("Menus", "Check for &Updates…"), &updater,
                                      &Updater::checkForUpdates);
    // Asked once, as the menu is built, so the updater has to know its answer before addMenus() is
    // called.
    update->setEnabled(updater.canCheck());
    help->addAction(QCoreApplication::translate("Menus", "&About Tolvane"), &window, [&window] {
        // Both arguments go in together, and %2 stands twice: as the link's target and as its
        // text.
        QMessageBox::about(&window, QCoreApplication::translate("Menus", "About Tolvane"),
                           QCoreApplication::translate("Menus",
                                                       "<p>Tolvane %1</p><p>Free software under the GNU General Public "
                                                       "License, version 3 or later.</p><p><a href=\"%2\">%2</a></p>")
                               .arg(AppVersion::full(), QStringLiteral(TOLVANE_HOMEPAGE)));
    });
}
