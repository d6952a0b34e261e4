#include "ContentView.h"
#include "EmptyState.h"
#include "FakePlatform.h"
#include "Fixture.h"
#include "FolderHeader.h"
#include "ItemListModel.h"
#include "ItemListView.h"
#include "ItemRowDelegate.h"
#include "NothingFound.h"
#include "RunFooter.h"
#include "ScanningState.h"
#include "Settings.h"
#include "TestMain.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolButton>

#include <memory>

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using Phase = AppModel::Phase;

class ContentViewTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<FakePlatform> platform;
    std::unique_ptr<AppModel> model;
    std::unique_ptr<ContentView> view;

    fs::path root() const { return fs::path(dir->path().toStdString()); }

    // `sessions` CaptureOne folders under root/Session N, each with `files` files.
    void makeSessions(int sessions, int files = 3)
    {
        for (int i = 1; i <= sessions; ++i)
            Fixture::makeSidecar(root() / ("Session " + std::to_string(i)), files);
    }

    // Enough folders that a scan is still under way when the test acts.
    void makeDeepTree()
    {
        for (int i = 0; i < 3000; ++i)
            fs::create_directories(root() / "Deep" / std::to_string(i) / "a" / "b");
    }

    fs::path sidecar(int session) const { return root() / ("Session " + std::to_string(session)) / "CaptureOne"; }

    void scan(const fs::path &folder)
    {
        model->open(folder);
        QVERIFY(Fixture::waitForPhase(*model, Phase::ready));
    }

    // A drag of `urls` entering the window, then dropped or leaving.
    bool drop(const QList<QUrl> &urls)
    {
        QMimeData data;
        data.setUrls(urls);
        const QPoint at = view->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.get(), &enter);
        if (!view->isDropTargeted())
            return false;
        QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.get(), &dropped);
        return dropped.isAccepted();
    }

    void key(Qt::Key key) { QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : view.get(), key); }

    ItemListModel &rows() const { return view->list()->rows(); }

    // Whether Rescan, "Choose…" and the mode switch may be used.
    QList<bool> headerControls() const
    {
        const FolderHeader *header = view->header();
        return {header->rescanButton()->isEnabled(), header->chooseButton()->isEnabled(),
                header->modeButton(AppModel::Mode::zip)->isEnabled()};
    }
    static QList<bool> all(bool enabled) { return {enabled, enabled, enabled}; }

private slots:
    void init()
    {
        QSettings(QSettings::NativeFormat, QSettings::UserScope, "Tolvane", "Tolvane").clear();
        dir = std::make_unique<QTemporaryDir>();
        settings = std::make_unique<Settings>();
        platform = std::make_unique<FakePlatform>();
        model = std::make_unique<AppModel>(*settings, *platform);
        model->setAnnounces(false);
        view = std::make_unique<ContentView>(*model);
        view->resize(640, 520);
        view->show();
        view->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(view.get()));
    }

    void cleanup()
    {
        if (model->phase() == Phase::running || model->phase() == Phase::scanning) {
            model->cancel();
            QTest::qWaitFor([&] { return model->phase() != Phase::running; }, 60000);
        }
        view.reset();
        model.reset();
    }

    void statesFollowTheModel()
    {
        makeSessions(2);
        QCOMPARE(view->currentState(), view->emptyState());
        QVERIFY(!view->header()->isVisible());
        QVERIFY(!view->footer()->isVisible());

        model->open(root());
        QCOMPARE(view->currentState(), view->scanningState());
        QVERIFY(view->header()->isVisible());
        QCOMPARE(headerControls(), all(false));
        QVERIFY(view->header()->nameLabel()->isEnabled());
        QVERIFY(!view->footer()->primaryButton()->isEnabled());
        QVERIFY(!view->footer()->afterPicker()->isEnabled());

        QVERIFY(Fixture::waitForPhase(*model, Phase::ready));
        QCOMPARE(view->currentState(), view->list());
        QCOMPARE(headerControls(), all(true));
        QCOMPARE(rows().rowCount(), 2);
        QCOMPARE(view->footer()->primaryButton()->text(), "Zip 2 Folders");
        QVERIFY(view->footer()->primaryButton()->isEnabled());
        QVERIFY(!view->footer()->reportButton()->isVisible());
        QVERIFY(!view->footer()->progressBar()->isVisible());
        QVERIFY(view->footer()->statusText().startsWith("2 folders · "));
        QCOMPARE(view->header()->rescanButton()->accessibleName(), "Rescan");
        QCOMPARE(view->footer()->reportButton()->accessibleName(), "Report");
        // rows speak their name and detail to assistive technology
        const QModelIndex first = rows().index(0);
        QCOMPARE(first.data(Qt::AccessibleTextRole).toString(), QDir(dir->path()).dirName() + "/Session 1");
        QVERIFY(first.data(Qt::AccessibleDescriptionRole).toString().startsWith("3 files · "));
    }

    void nothingFound_data()
    {
        QTest::addColumn<int>("zips");
        QTest::addColumn<int>("folders");
        QTest::addColumn<AppModel::Mode>("mode");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("button");
        QTest::newRow("two zips") << 2 << 0 << AppModel::Mode::zip << "No CaptureOne Folders"
                                  << "Found 2 CaptureOne.zip files to unzip instead." << "Unzip Instead";
        QTest::newRow("one zip") << 1 << 0 << AppModel::Mode::zip << "No CaptureOne Folders"
                                 << "Found 1 CaptureOne.zip file to unzip instead." << "Unzip Instead";
        QTest::newRow("nothing, zip mode") << 0 << 0 << AppModel::Mode::zip << "No CaptureOne Folders"
                                           << "Nothing to zip in this folder." << "";
        QTest::newRow("one folder, unzip mode") << 0 << 1 << AppModel::Mode::unzip << "No CaptureOne Zips"
                                                << "Found 1 CaptureOne folder to zip instead." << "Zip Instead";
        QTest::newRow("nothing, unzip mode") << 0 << 0 << AppModel::Mode::unzip << "No CaptureOne Zips"
                                             << "Nothing to unzip in this folder." << "";
    }
    void nothingFound()
    {
        QFETCH(int, zips);
        QFETCH(int, folders);
        QFETCH(AppModel::Mode, mode);
        QFETCH(QString, title);
        QFETCH(QString, description);
        QFETCH(QString, button);
        for (int i = 0; i < zips; ++i) {
            const fs::path session = root() / ("Zipped " + std::to_string(i));
            Fixture::makeSidecar(session);
            QCOMPARE(Fixture::zipSidecar(session), "");
            fs::remove_all(session / "CaptureOne");
        }
        makeSessions(folders);
        model->setMode(mode);
        scan(root());
        QCOMPARE(view->currentState(), view->nothingFound());
        QCOMPARE(view->nothingFound()->title(), title);
        QCOMPARE(view->nothingFound()->description(), description);
        QPushButton *other = view->nothingFound()->switchButton();
        QCOMPARE(other->isVisible(), !button.isEmpty());
        if (button.isEmpty())
            return;
        QCOMPARE(other->text(), button);
        other->click();
        QVERIFY(model->mode() != mode);
        QCOMPARE(view->currentState(), view->list());
    }

    void drops()
    {
        makeSessions(2);
        Fixture::writeFile(root() / "notes.txt", "x");
        const QUrl first = QUrl::fromLocalFile(dir->path() + "/Session 1");
        const QUrl second = QUrl::fromLocalFile(dir->path() + "/Session 2");

        QVERIFY(!drop({}));
        QVERIFY(!drop({QUrl::fromLocalFile(dir->path() + "/notes.txt"), first}));
        QVERIFY(!view->isDropTargeted());
        QVERIFY(!model->root());

        QVERIFY(drop({first, second, QUrl::fromLocalFile(dir->path())}));
        QCOMPARE(model->root(), root() / "Session 1");
        QVERIFY(Fixture::waitForPhase(*model, Phase::ready));

        // written as a folder, taken before the disk is asked: it need not exist
        QVERIFY(drop({QUrl::fromLocalFile(dir->path() + "/Not Yet Made/")}));
        QCOMPARE(model->root(), root() / "Not Yet Made");
        QCOMPARE(view->header()->folderName(), "Not Yet Made");
        QVERIFY(Fixture::waitForPhase(*model, Phase::ready));
    }

    void dropRefusedWhileScanning()
    {
        makeDeepTree();
        model->open(root());
        QCOMPARE(model->phase(), Phase::scanning);
        QVERIFY(!drop({QUrl::fromLocalFile(dir->path() + "/Deep/1")}));
        QCOMPARE(model->root(), root());
    }

    void dropRefusedWhileRunning()
    {
        Fixture::makeSidecar(root() / "Big", 2000);
        scan(root());
        model->setStepDelay(60s);
        model->run(model->remaining());
        QVERIFY(!drop({QUrl::fromLocalFile(dir->path())}));
        QCOMPARE(model->phase(), Phase::running);
    }

    void highlightFollowsTheDrag()
    {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(dir->path())});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.get(), &enter);
        QVERIFY(view->isDropTargeted());
        QDragLeaveEvent leave;
        QApplication::sendEvent(view.get(), &leave);
        QVERIFY(!view->isDropTargeted());
    }

    void escapeCancelsAScan()
    {
        makeDeepTree();
        model->open(root());
        QCOMPARE(model->phase(), Phase::scanning);
        QTest::keyClick(view.get(), Qt::Key_Escape);
        QCOMPARE(model->phase(), Phase::idle);
        QCOMPARE(view->currentState(), view->emptyState());
        QVERIFY(!view->header()->isVisible());
    }

    // Five folders: two zipped, the third's folder refused by the Trash, then
    // a cancel during the fourth.
    void footerThroughARun()
    {
        makeSessions(5);
        model->setAfterZip(AfterZip::trash);
        platform->refuseTrash(sidecar(3));
        scan(root());
        RunFooter *footer = view->footer();
        QCOMPARE(footer->afterPicker()->currentText(), "Move originals to Trash");

        const QMetaObject::Connection hold = connect(model.get(), &AppModel::activeItemChanged, this, [&] {
            if (model->activeItem() == sidecar(4))
                model->setStepDelay(60s); // holds the fourth in its check
        });
        QTest::keyClick(view.get(), Qt::Key_Return);
        QCOMPARE(model->phase(), Phase::running);
        QVERIFY(footer->cancelButton()->isVisible());
        QVERIFY(!footer->primaryButton()->isVisible());
        QVERIFY(!footer->afterPicker()->isVisible());
        QVERIFY(footer->progressBar()->isVisible());
        QCOMPARE(headerControls(), all(false));
        // the folder's name and path stay readable
        QVERIFY(view->header()->nameLabel()->isEnabled());
        QVERIFY(view->header()->pathLabel()->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(model->statusOf(sidecar(4)).is<ItemStatus::Checking>(), 60000);
        QTRY_VERIFY(footer->statusText().startsWith("Folder 4 of 5 · "));
        const auto failedRow = *rows().rowOf(sidecar(3));
        QVERIFY(!rows().values(failedRow).canRetry);

        QTest::keyClick(view.get(), Qt::Key_Escape);
        disconnect(hold);
        QCOMPARE(footer->cancelButton()->text(), "Cancelling…");
        QVERIFY(!footer->cancelButton()->isEnabled());
        QCOMPARE(footer->statusText(), "Cancelling…");
        QVERIFY(Fixture::waitForPhase(*model, Phase::finished));

        QVERIFY(footer->statusText().startsWith("Cancelled · 2 zipped · 1 failed · 2 left"));
        QVERIFY(footer->statusIsAlarm());
        QCOMPARE(footer->primaryButton()->text(), "Retry 1 Failed");
        QVERIFY(footer->primaryButton()->isEnabled());
        QVERIFY(footer->reportButton()->isVisible());
        QVERIFY(footer->afterPicker()->isEnabled());
        QVERIFY(rows().values(failedRow).canRetry);
        QCOMPARE(footer->reportButton()->menu()->actions().at(0)->text(), "Copy Report");
        QCOMPARE(footer->reportButton()->menu()->actions().at(1)->text(), "Send Diagnostics to Support…");
        footer->reportButton()->menu()->actions().at(0)->trigger();
        QCOMPARE(QApplication::clipboard()->text(), model->report());
        QVERIFY(QApplication::clipboard()->text().contains("✗ " + QString::fromStdString(sidecar(3).native()) + ": "));

        // Return retries the failed one; then the two left; then nothing is left
        platform->acceptTrash(sidecar(3));
        model->setStepDelay(0ms);
        QTest::keyClick(view.get(), Qt::Key_Return);
        QCOMPARE(model->runSet().size(), size_t(1));
        QVERIFY(Fixture::waitForPhase(*model, Phase::finished));
        QVERIFY(!footer->statusIsAlarm());
        QCOMPARE(footer->primaryButton()->text(), "Zip 2 Remaining");
        QVERIFY(footer->primaryButton()->isEnabled());
        QTest::keyClick(view.get(), Qt::Key_Return);
        QVERIFY(Fixture::waitForPhase(*model, Phase::finished));
        QCOMPARE(footer->primaryButton()->text(), "All Zipped");
        QVERIFY(!footer->primaryButton()->isEnabled());
        QVERIFY(footer->statusText().startsWith("5 zipped"));
    }

    void aRowGrowsForItsNoteAndPushesTheNextDown()
    {
        makeSessions(2);
        scan(root());
        model->setStepDelay(60s); // holds the first in its check
        model->run(model->remaining());
        QTRY_VERIFY_WITH_TIMEOUT(model->statusOf(sidecar(1)).is<ItemStatus::Checking>(), 60000);
        ItemListView *list = view->list();
        const QModelIndex checking = rows().index(*rows().rowOf(sidecar(1)));
        const QModelIndex next = rows().index(checking.row() + 1);
        const int before = list->visualRect(next).top() - list->visualRect(checking).top();

        // long enough for the check's note, which takes a line of its own
        rows().setClock([] { return QDateTime::currentDateTime().addSecs(200); });
        QTRY_VERIFY(list->visualRect(next).top() - list->visualRect(checking).top() > before);
        QCOMPARE(list->visualRect(next).top(), list->visualRect(checking).bottom() + 1);
        model->cancel();
        QVERIFY(Fixture::waitForPhase(*model, Phase::finished));
    }

    void rowRetryAndMenu()
    {
        makeSessions(2);
        model->setAfterZip(AfterZip::trash);
        platform->refuseTrash(sidecar(2));
        scan(root());
        model->run(model->remaining());
        QVERIFY(Fixture::waitForPhase(*model, Phase::finished));
        const int row = *rows().rowOf(sidecar(2));
        QVERIFY(rows().values(row).status.is<ItemStatus::Failed>());

        ItemListView *list = view->list();
        list->setFocus();
        list->setCurrentIndex(rows().index(row));
        // the row's menu from the keyboard
        // what the desktop sends the focused widget for the menu key
        QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint());
        QApplication::sendEvent(QApplication::focusWidget(), &menuKey);
        QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QCOMPARE(menu->actions().at(0)->text(), "Show in File Manager");
        QCOMPARE(menu->actions().at(1)->text(), "Copy Message");
        menu->actions().at(1)->trigger();
        menu->close();
        QCOMPARE(QApplication::clipboard()->text(), rows().values(row).status.as<ItemStatus::Failed>()->message);

        // a click on the row's Retry runs that item alone
        platform->acceptTrash(sidecar(2));
        auto *delegate = qobject_cast<ItemRowDelegate *>(list->itemDelegate());
        const QRect rect = list->visualRect(rows().index(row));
        const QRect button = delegate->layout(rows().index(row), rect, list->font()).accessoryRect;
        QVERIFY(button.isValid());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, button.center());
        QCOMPARE(model->phase(), Phase::running);
        QCOMPARE(model->runSet().size(), size_t(1));
        QCOMPARE(model->runSet().front().url, sidecar(2));
        QVERIFY(Fixture::waitForPhase(*model, Phase::finished));
        QVERIFY(rows().values(row).status.is<ItemStatus::Done>());
    }

    void tabOrder()
    {
        makeSessions(2);
        scan(root());
        view->header()->chooseButton()->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), view->list());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), view->footer()->afterPicker());
    }

    // The list centres the active row while the previous one was in view.
    void followsTheActiveItem()
    {
        makeSessions(40, 1);
        view->resize(560, 440);
        scan(root());
        ItemListView *list = view->list();
        model->setStepDelay(400ms);
        const auto activeRow = [&] { return *rows().rowOf(*model->activeItem()); };
        const auto inView = [&](int row) { return list->visualRect(rows().index(row)).intersects(list->viewport()->rect()); };
        const auto centred = [&](int row) {
            return std::abs(list->visualRect(rows().index(row)).center().y() - list->viewport()->rect().center().y()) < 40;
        };
        model->run(model->remaining());
        QTRY_VERIFY(model->activeItem()); // the run starts from the event loop
        QVERIFY(inView(activeRow()));
        QTRY_VERIFY_WITH_TIMEOUT(model->activeItem() && activeRow() == 12, 60000);
        QVERIFY(centred(12));

        // scrolled away: the view stays where the user left it
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
        const int away = list->verticalScrollBar()->value();
        QTRY_VERIFY_WITH_TIMEOUT(model->activeItem() && activeRow() == 14, 60000);
        QCOMPARE(list->verticalScrollBar()->value(), away);
        QVERIFY(!inView(14));

        // back in view: the next move centres again
        list->scrollTo(rows().index(14), QAbstractItemView::PositionAtTop);
        QTRY_VERIFY_WITH_TIMEOUT(model->activeItem() && activeRow() == 15, 60000);
        QVERIFY(centred(15));
    }
};

TOLVANE_TEST_MAIN_WITH(ContentViewTest, QApplication)
#include "tst_ContentView.moc"
