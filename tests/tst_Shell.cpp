/*
 * Drives a complete ApplicationShell through its window, menus and keys, and checks the outcome in
 * the model, on disk, in the stored settings and in the activity log. Scans and runs go on in the
 * background, so a test starts one and then waits for the model to reach a phase before looking
 * further. Many tests find menu items by position, with File at 0, Help at 1 and separators
 * counted; menus() pins that order. cleanup() empties the shared folder and removes the log after
 * each test, but leaves stored settings alone, so tests that change settings can affect later
 * ones.
 */
#include "Fixture.h"
#include "ModelFixture.h"
#include "TestMain.h"
#include "TreeSnapshot.h"
#include "ZipDamage.h"
#include "app/ApplicationShell.h"
#include "app/ContentView.h"
#include "app/FolderHeader.h"
#include "app/ItemListModel.h"
#include "app/ItemListView.h"
#include "app/LogWindow.h"
#include "app/RunFooter.h"
#include "core/Translations.h"
#include "support/ActivityLog.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

namespace fs = std::filesystem;
using namespace Fixture;

namespace {

// Answers the next modal dialog with the button that has `text` and keeps
// what it said; no dialog leaves the record empty.
class DialogAnswer : public QObject {
public:
    // Create it before the action that opens the dialog: a modal dialog holds up the caller, and
    // only a timer firing inside the dialog's own event loop can answer it. The text must equal a
    // button's label without its mnemonic mark, or the dialog stays open.
    explicit DialogAnswer(QString text) : text_(std::move(text))
    {
        connect(&poll_, &QTimer::timeout, this, [this] {
            // Other modal windows, such as a file dialog, fail the cast and are left alone.
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            // Both parts of the message become one entry, recorded before the click, so a test can
            // compare the full wording and the number of dialogs at once.
            shown << box->text() + " | " + box->informativeText();
            for (QAbstractButton *button : box->buttons())
                if (button->text().remove('&') == text_)
                    button->click();
        });
        poll_.start(20);
    }
    QStringList shown;

private:
    QString text_;
    QTimer poll_;
};

} // namespace

class ShellTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    // A shell with one slow folder opened and scanned.
    std::unique_ptr<ApplicationShell> shellWithAFolder()
    {
        auto shell = std::make_unique<ApplicationShell>(QStringList{"tolvane"});
        makeSidecar(toPath(dir_.filePath("Photos/Day 1")));
        // Set before any run starts: the delay keeps a run going long enough for a test to look at
        // it or interrupt it.
        shell->model().runner().setStepDelay(std::chrono::seconds(2));
        shell->model().open(toPath(dir_.filePath("Photos")));
        // Gives null when the scan does not get done in time, so callers check the pointer first.
        // The explicit move is needed because a conditional expression would otherwise try to copy
        // the unique_ptr.
        return waitForPhase(shell->model(), AppModel::Phase::ready) ? std::move(shell) : nullptr;
    }

private slots:
    void cleanup()
    {
        // One temporary folder serves the whole class, so it is emptied and made again under the
        // same path.
        QDir(dir_.path()).removeRecursively();
        QDir().mkpath(dir_.path());
        QFile::remove(ActivityLog::shared().file());
    }

    void menus()
    {
        ApplicationShell shell({"tolvane"});
        QStringList seen;
        for (QAction *menu : shell.window().menuBar()->actions()) {
            seen << menu->text();
            QString letters; // each item of a menu has an Alt letter of its own
            for (QAction *action : menu->menu()->actions()) {
                // Several shortcuts are joined into one text, as in "F5; Ctrl+R" for Rescan.
                const QString keys =
                    action->shortcuts().isEmpty() ? QString() : "  " + QKeySequence::listToString(action->shortcuts());
                seen << "  " + (action->isSeparator() ? "-" : action->text()) + keys
                            + (action->isEnabled() ? "" : " (off)");
                if (action->isSeparator())
                    continue;
                // The mnemonic of "&Rescan" is "Alt+R", and a text without a mark gives an empty
                // one. Joined up, the letters read like "Alt+CAlt+R", so finding the new one in
                // there means it is taken twice in this menu.
                const QString letter = QKeySequence::mnemonic(action->text()).toString();
                QVERIFY2(!letter.isEmpty() && !letters.contains(letter), qPrintable(action->text()));
                letters += letter;
            }
        }
        // A submenu's entries are read out by their names too.
        QMenu *atOnce = shell.window().menuBar()->actions().value(0)->menu()->actions().value(5)->menu();
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(atOnce);
        // Equal counts show that separators have accessible children too, so index i means the
        // same entry in both lists below.
        QVERIFY(accessible && accessible->childCount() == atOnce->actions().size());
        for (int i = 0; i < accessible->childCount(); ++i)
            if (!atOnce->actions().value(i)->isSeparator())
                QCOMPARE(accessible->child(i)->text(QAccessible::Name), atOnce->actions().value(i)->text().remove('&'));
        // The mnemonic is not read out.
        QMenu *file = shell.window().menuBar()->actions().value(0)->menu();
        accessible = QAccessible::queryAccessibleInterface(file);
        // Position 7 counts the separators at 3 and 6.
        QCOMPARE(accessible->child(7)->text(QAccessible::Name), "Drop Extended Attributes and ACLs");
        // A build-tree binary has no updater; nothing to rescan before a folder is chosen.
        QCOMPARE(seen,
                 QStringList({"&File", "  &Choose Folder…  Ctrl+O", "  &Rescan  F5; Ctrl+R (off)",
                              "  Chec&k Zips (off)", "  -", "  &Store Files That Don't Compress", "  &Items at Once",
                              "  -", "  &Drop Extended Attributes and ACLs", "  -", "  &Quit  Ctrl+Q", "&Help",
                              "  Send &Diagnostics…", "  Ac&tivity Log", "  Show &Log in File Manager", "  -",
                              "  Check for &Updates… (off)", "  &About Tolvane"}));
    }

    // File ▸ Check Zips lists the folder's zips, as unzip mode does, and
    // proves them: each row ends "Sound" or with its damage, the footer sums
    // them up, and nothing on disk changes.
    void checkZipsFromTheFileMenu_data() { ZipDamage::checkRows(); }
    // Day 1 carries the row's damage, Day 2 is sound in every row, and Day 3 has no zip and must
    // not be listed. The snapshot is taken once all three are in place and compared at the end.
    void checkZipsFromTheFileMenu()
    {
        QFETCH(ZipDamage::Kind, kind);
        QFETCH(QString, damage);
        QFETCH(QString, sums);
        ZipDamage::makeZip(toPath(dir_.filePath("Photos/Day 1")), kind);
        ZipDamage::makeZip(toPath(dir_.filePath("Photos/Day 2")), ZipDamage::Kind::none);
        makeSidecar(toPath(dir_.filePath("Photos/Day 3"))); // a folder not zipped yet stays so
        const Snapshot before = snapshot(toPath(dir_.filePath("Photos")));
        ApplicationShell shell({"tolvane"});
        // The window has to be shown, or the later check that the picker is not visible would pass
        // whatever the footer does.
        shell.window().show();
        AppModel &model = shell.model();
        model.open(toPath(dir_.filePath("Photos")));
        QVERIFY(waitForPhase(model, AppModel::Phase::ready));
        QAction *check = shell.window().findChild<QAction *>("checkZips");
        QVERIFY(check && check->isEnabled());

        check->trigger();
        // The item must already be off when trigger() returns, without a turn of the event loop in
        // between.
        QVERIFY(!check->isEnabled()); // nothing else starts while it runs
        QVERIFY(waitForPhase(model, AppModel::Phase::finished));
        QVERIFY(check->isEnabled());
        const QAbstractItemModel *rows = shell.window().content()->list()->model();
        QCOMPARE(rows->rowCount(), 2);
        QStringList seen;
        for (int row = 0; row < rows->rowCount(); ++row) {
            const auto detail = rows->index(row, 0).data(int(ItemListModel::Role::detail)).value<ItemRow::Detail>();
            seen << rows->index(row, 0).data(Qt::DisplayRole).toString() + ": " + detail.lines.front().text;
        }
        // An empty damage column stands for a sound zip, so Day 1 is then expected to read like
        // Day 2.
        QCOMPARE(seen, QStringList({"Photos/Day 1: " + (damage.isEmpty() ? "Sound" : damage), "Photos/Day 2: Sound"}));
        RunFooter *runFooter = shell.window().content()->footer();
        // Only the start of the footer is pinned; what follows the sums may vary.
        QVERIFY2(runFooter->statusText().startsWith(sums), qPrintable(runFooter->statusText()));
        QVERIFY(!runFooter->afterPicker()->isVisible()); // nothing goes
        // Neither of the switch's modes is the check.
        FolderHeader *header = shell.window().content()->header();
        QVERIFY(!header->modeButton(AppModel::Mode::zip)->isChecked());
        QVERIFY(!header->modeButton(AppModel::Mode::unzip)->isChecked());
        COMPARE_SNAPSHOTS(snapshot(toPath(dir_.filePath("Photos"))), before);
    }

    // Help ▸ Activity Log opens one log window, over the shared log.
    void activityLogFromTheHelpMenu()
    {
        ApplicationShell shell({"tolvane"});
        // Logged before any log window exists, so the window has to show earlier entries and not
        // just new ones.
        ActivityLog::shared().log("Read from the window");
        QMenu *help = shell.window().menuBar()->actions().value(1)->menu();
        const QList<QAction *> actions = help->actions();
        const auto entry = std::find_if(actions.begin(), actions.end(),
                                        [](QAction *action) { return action->text() == "Ac&tivity Log"; });
        QVERIFY(entry != actions.end());
        (*entry)->trigger();
        (*entry)->trigger();
        // The item was triggered twice: the second time must bring back the same window. The
        // search covers only children of the main window, so the log window has to be one.
        const QList<LogWindow *> windows = shell.window().findChildren<LogWindow *>();
        QCOMPARE(windows.size(), 1);
        QVERIFY(windows.first()->isVisible());
        QVERIFY(windows.first()->text()->toPlainText().contains("  Read from the window"));
    }

    // The desktop's keys, from wherever the focus is in the window.
    void desktopKeys_data()
    {
        // The outcome "scanning" selects the branch that follows the phases; any other text is
        // compared with the list of dialogs seen.
        QTest::addColumn<QKeySequence>("key");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("Ctrl+O") << QKeySequence(Qt::CTRL | Qt::Key_O) << "folder dialog";
        QTest::newRow("F5") << QKeySequence(Qt::Key_F5) << "scanning";
        QTest::newRow("Ctrl+R") << QKeySequence(Qt::CTRL | Qt::Key_R) << "scanning";
    }
    void desktopKeys()
    {
        QFETCH(QKeySequence, key);
        QFETCH(QString, outcome);
        auto shell = shellWithAFolder();
        QVERIFY(shell);
        MainWindow &window = shell->window();
        window.show();
        window.activateWindow();
        // Shortcuts work only in the active window, so the key must wait until activation has
        // really happened.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QStringList dialogs;
        QTimer answer;
        connect(&answer, &QTimer::timeout, this, [&] {
            // The dialog is recorded and then rejected, which ends its event loop without choosing
            // another folder.
            if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
                dialogs << "folder dialog";
                dialog->reject();
            }
        });
        answer.start(20);
        // Created after the first scan is over, so it counts only the changes the key brings
        // about.
        QSignalSpy phases(&shell->model(), &AppModel::phaseChanged);
        QTest::keySequence(QApplication::focusWidget() ? QApplication::focusWidget() : &window, key);
        if (outcome == "scanning") {
            // Exactly one change by the time the key has been handled: a shortcut that fired twice
            // or a rescan that started later would show here.
            QCOMPARE(phases.size(), 1);
            QCOMPARE(shell->model().phase(), AppModel::Phase::scanning);
            // Lets the rescan end before the shell is destroyed.
            QVERIFY(waitForPhase(shell->model(), AppModel::Phase::ready));
        } else {
            QTRY_COMPARE(dialogs, QStringList{outcome});
        }
    }

    // The task switcher tells the windows apart by their folders, and how far a run has got.
    void titleSaysWhereAndHowFar()
    {
        auto shell = shellWithAFolder();
        QVERIFY(shell);
        QCOMPARE(shell->window().windowTitle(), "Photos — Tolvane");
        // The title is read as soon as run() returns, so the 0 % must be there from the start; the
        // step delay keeps the run from getting further.
        shell->model().run(shell->model().items(), shell->model().preferences());
        QCOMPARE(shell->window().windowTitle(), "0 % — Photos — Tolvane");
        QVERIFY(waitForPhase(shell->model(), AppModel::Phase::finished));
        QCOMPARE(shell->window().windowTitle(), "Photos — Tolvane");
    }

    // The menu's checks are the stored settings, for the next launch too.
    void menuSettingsOutliveTheLaunch()
    {
        // Lists the submenu as it looks, with a star before the checked entry. Separators are left
        // out, so positions in this list can differ from positions in the menu.
        const auto atOnce = [](ApplicationShell &shell) {
            QStringList items;
            for (QAction *action :
                 shell.window().menuBar()->actions().value(0)->menu()->actions().value(5)->menu()->actions())
                if (!action->isSeparator())
                    items << (action->isChecked() ? "* " : "  ") + action->text().remove('&');
            return items;
        };
        {
            // The inner scope destroys this shell before the next one is built, so the second can
            // know the choices only from the stored settings.
            ApplicationShell shell({"tolvane"});
            QAction *store = shell.window().menuBar()->actions().value(0)->menu()->actions().value(4);
            QCOMPARE(store->text(), "&Store Files That Don't Compress");
            // Expects the default, so no earlier test may leave this setting stored as off.
            QVERIFY(store->isChecked());
            store->trigger();
            QVERIFY(!shell.model().storeIncompressible());
            QCOMPARE(atOnce(shell), QStringList({"  One at a Time", "  2 at Once", "  3 at Once", "  4 at Once",
                                                 "* Automatic: One per Core, One on a Spinning Disk"}));
            // Follows File, then Items at Once, to the entry at position 1, "2 at Once".
            shell.window()
                .menuBar()
                ->actions()
                .value(0)
                ->menu()
                ->actions()
                .value(5)
                ->menu()
                ->actions()
                .value(1)
                ->trigger();
            QCOMPARE(shell.model().jobs(), JobCount{2});
        }
        ApplicationShell again({"tolvane"});
        QCOMPARE(again.model().jobs(), JobCount{2});
        QCOMPARE(atOnce(again).value(1), "* 2 at Once");
        QVERIFY(!again.model().storeIncompressible());
        QVERIFY(!again.window().menuBar()->actions().value(0)->menu()->actions().value(4)->isChecked());
        // Switches the setting back on for the tests that follow. With false as the fallback
        // below, the check passes only if true was really stored.
        again.window().menuBar()->actions().value(0)->menu()->actions().value(4)->trigger();
        QVERIFY(Settings().boolean("storeIncompressible").value_or(false));
    }

    // Zipping extended attributes away is asked for once, and stays asked.
    void dropXattrsOutlivesTheLaunch()
    {
        // Looks the item up afresh in whichever shell it is given, as each launch builds its own
        // menu.
        const auto drop = [](ApplicationShell &shell) {
            return shell.window().menuBar()->actions().value(0)->menu()->actions().value(7);
        };
        {
            ApplicationShell shell({"tolvane"});
            QVERIFY(drop(shell)->isCheckable() && !drop(shell)->isChecked());
            QVERIFY(!shell.model().dropXattrs());
            drop(shell)->trigger();
            QVERIFY(shell.model().dropXattrs());
        }
        ApplicationShell again({"tolvane"});
        QVERIFY(again.model().dropXattrs());
        QVERIFY(drop(again)->isChecked());
        // Leaves the setting off again for later tests; the fallback of true below makes a missing
        // key fail.
        drop(again)->trigger();
        QVERIFY(!Settings().boolean("dropXattrs").value_or(true));
    }

    void quittingOutsideARunAsksNothing()
    {
        auto shell = shellWithAFolder();
        QVERIFY(shell);
        // No dialog is expected, but if one came up this would close it instead of letting the
        // test hang, and the empty list at the end would then fail.
        DialogAnswer answer("Quit Anyway");
        shell->window().show();
        // close() returns true when the window accepts it. That only hides the window: the shell
        // lives on, so the test can start a run and show the window again.
        QVERIFY(shell->window().close()); // ready
        shell->model().run(shell->model().items(), shell->model().preferences());
        // An empty duration is zero: nothing here needs the run to be held open.
        shell->model().runner().setStepDelay({});
        QVERIFY(waitForPhase(shell->model(), AppModel::Phase::finished));
        shell->window().show();
        QVERIFY(shell->window().close()); // finished
        QCOMPARE(answer.shown, QStringList());
    }

    void quittingDuringARun_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("byKey");
        // Both answers are tried through both ways of quitting, the window's close and the Quit
        // item's shortcut.
        QTest::newRow("keep zipping") << "Keep Zipping" << false;
        QTest::newRow("quit anyway") << "Quit Anyway" << false;
        QTest::newRow("Ctrl+Q, keep zipping") << "Keep Zipping" << true;
        QTest::newRow("Ctrl+Q, quit anyway") << "Quit Anyway" << true;
    }
    void quittingDuringARun()
    {
        QFETCH(QString, button);
        QFETCH(bool, byKey);
        const bool quits = button == "Quit Anyway";
        auto shell = shellWithAFolder();
        QVERIFY(shell);
        shell->window().show();
        shell->model().run(shell->model().items(), shell->model().preferences());
        // Waits until the run is really under way, since only then does quitting ask.
        QVERIFY(waitForPhase(shell->model(), AppModel::Phase::running));
        // Marks the end of the log before the question comes up, so the lines read later belong to
        // the answer alone.
        const qint64 logBefore = logSize();

        DialogAnswer answer(button);
        if (byKey) {
            shell->window().activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&shell->window()));
            QTest::keySequence(QApplication::focusWidget(), QKeySequence(Qt::CTRL | Qt::Key_Q));
            // Sending a key returns no result, so whether the window is still visible tells if the
            // quit was accepted.
            QCOMPARE(shell->window().isVisible(), !quits);
        } else {
            QCOMPARE(shell->window().close(), quits); // the window manager's close asks as the Quit item does
        }
        QCOMPARE(answer.shown, QStringList({"Zipping is still in progress | If you quit now, the current zip is "
                                            "stopped and its folder is left untouched. The remaining folders "
                                            "won't be zipped."}));
        // Keep Zipping must not cancel the run, not even for a moment.
        QCOMPARE(shell->model().runner().wasCancelled(), quits);
        // A cancelled run ends in the finished phase as well, so both answers wait for the same
        // thing before the disk is examined.
        QVERIFY(waitForPhase(shell->model(), AppModel::Phase::finished));

        const QStringList added = logLinesSince(logBefore);
        const fs::path session = toPath(dir_.filePath("Photos/Day 1"));
        if (quits) {
            const qsizetype quit = added.indexOf("Quit during a run");
            // The cancel has to be the very next line after the quit. A missing quit line gives -1
            // and fails first, and value() returns an empty text past the end of the list.
            QVERIFY2(quit >= 0 && added.value(quit + 1) == "Cancel requested", qPrintable(added.join('\n')));
            // A file inside the folder being zipped must still be there after the cancel.
            QVERIFY(fs::exists(session / "CaptureOne/Cache/f0.cot"));
            // A zip that its tool finished as the cancel came may stay; the item is not done.
            QVERIFY(!shell->model().statusOf(session / "CaptureOne").is<ItemStatus::Done>());
        } else {
            QVERIFY(shell->window().isVisible());
            QVERIFY2(added.filter("Quit").isEmpty() && added.filter("Cancel").isEmpty(), qPrintable(added.join('\n')));
            // The run went on after the question and produced its zip.
            QVERIFY(fs::exists(session / "CaptureOne.zip"));
        }
    }

    void diagnosticsCarryTheReportOnlyWithItems_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::newRow("before any folder") << false;
        QTest::newRow("with a folder's items") << true;
    }
    void diagnosticsCarryTheReportOnlyWithItems()
    {
        QFETCH(bool, folder);
        auto shell = folder ? shellWithAFolder() : std::make_unique<ApplicationShell>(QStringList{"tolvane"});
        QVERIFY(shell);
        // The system's temporary folder may already hold such folders, for one from the row
        // before, so the new one is found by comparing the lists from before and after.
        const QStringList before = QDir::temp().entryList({"TolvaneDiagnostics-*"}, QDir::Dirs);
        // No mail program: the diagnostics end in the fallback's alert.
        const QByteArray path = qgetenv("PATH");
        // The test's own folder contains no programs, so a lookup by name finds nothing there. The
        // old value is put back once the alert has been answered.
        qputenv("PATH", dir_.path().toLocal8Bit());
        DialogAnswer answer("OK");
        QAction *send = shell->window().menuBar()->actions().value(1)->menu()->actions().value(0);
        send->trigger();
        // The diagnostics are put together in the background, so the alert may take a while; the
        // event loop keeps turning meanwhile.
        QTRY_VERIFY_WITH_TIMEOUT(!answer.shown.isEmpty(), 30000);
        qputenv("PATH", path);

        QStringList made = QDir::temp().entryList({"TolvaneDiagnostics-*"}, QDir::Dirs);
        for (const QString &old : before)
            made.removeOne(old);
        QCOMPARE(made.size(), 1);
        const QDir working(QDir::temp().filePath(made[0]));
        const QString zip = working.filePath(working.entryList({"*.zip"}).value(0));
        QProcess unzip;
        // Called by its full path, with -p to print the entry instead of extracting it. The
        // archive holds one folder named like itself: X.zip contains X/About.txt.
        // completeBaseName() drops only the last suffix, so dots within the name are kept.
        unzip.start("/usr/bin/unzip", {"-p", zip, QFileInfo(zip).completeBaseName() + "/About.txt"});
        QVERIFY(unzip.waitForFinished());
        const QString about = QString::fromUtf8(unzip.readAllStandardOutput());
        QVERIFY2(about.startsWith("Tolvane "), qPrintable(about));
        // The section depends on a folder's items being listed, not on a run: neither row starts
        // one.
        QCOMPARE(about.contains("\nLast run:\n"), folder);
    }

    // The window in the desktop's language, as its main installs it. Last of
    // all: a translator stays installed over the ones before it.
    void speaksTheDesktopsLanguage_data()
    {
        // The expected list is the menu's title followed by three of its items in menu order.
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("file");
        QTest::newRow("de") << "de_DE"
                            << QStringList{"&Datei", "Ordner &wählen…", "&Gleichzeitig bearbeiten", "&Beenden"};
        QTest::newRow("fr") << "fr_FR"
                            << QStringList{"&Fichier", "&Choisir un dossier…", "&Éléments à la fois", "&Quitter"};
    }
    void speaksTheDesktopsLanguage()
    {
        QFETCH(QString, locale);
        QFETCH(QStringList, file);
        // Installed before the shell is built, so that its menus are made with the translation in
        // place.
        Translations::install(QLocale(locale));
        ApplicationShell shell({"tolvane"});
        QMenu *menu = shell.window().menuBar()->actions().value(0)->menu();
        // Only expected texts are collected. An item left untranslated is skipped, which makes the
        // list too short, and one in the wrong place changes the order, so both fail the
        // comparison.
        QStringList seen{menu->title()};
        for (QAction *action : menu->actions())
            if (file.contains(action->text()))
                seen << action->text();
        QCOMPARE(seen, file);
    }
};

// Widgets need a QApplication, so the application class is named here.
TOLVANE_TEST_MAIN_WITH(ShellTest, QApplication)
#include "tst_Shell.moc"
