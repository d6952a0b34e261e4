/*
 * Drives the window's content widget with real key presses, clicks, drags and paints, and compares
 * what it shows with the model behind it. Before each test, init builds a temporary folder,
 * settings, fake platform, model and view; afterwards cleanup stops work in progress and destroys
 * the view before the model. A typical test lays out folders on disk, calls scan to open them and
 * wait for the ready phase, then may start a run and wait for it to finish. Work advances while
 * the event loop turns, so results are polled, and a long step delay holds a run at the point to
 * be examined.
 */
#include "FakePlatform.h"
#include "Fixture.h"
#include "ModelFixture.h"
#include "ScratchVolume.h"
#include "TestClock.h"
#include "TestMain.h"
#include "app/ContentView.h"
#include "app/EmptyState.h"
#include "app/FolderHeader.h"
#include "app/ItemListModel.h"
#include "app/ItemListView.h"
#include "app/ItemRowDelegate.h"
#include "app/Look.h"
#include "app/NothingFound.h"
#include "app/RunFooter.h"
#include "app/ScanningState.h"
#include "platform/Settings.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPaintEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QStyle>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

#include <memory>
#include <set>
#include <unistd.h>

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using Phase = AppModel::Phase;

// xdg-open's stand-in first on PATH, for the desktop's part that a test
// can't have: it notes what it was asked to open and ends as it does with a
// file manager (0) or without one; none installs no opener at all.
class StandInOpener {
public:
    // PATH is changed for the whole process from construction to destruction, so keep the object
    // alive until the opener's effect has been seen. An exit code of 3 gives a script ending in
    // "exit 3"; nullopt leaves the directory empty, so looking up xdg-open finds nothing.
    explicit StandInOpener(std::optional<int> exitCode)
    {
        if (exitCode) {
            const fs::path script = fs::path(bin_.path().toStdString()) / "xdg-open";
            // The script appends, so two calls leave two lines and an unexpected second call shows
            // up in a comparison with calls(). The log's path is in single quotes so that the
            // shell keeps a path with spaces as one word.
            Fixture::writeFile(script, "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + opened().toStdString() + "'\nexit "
                                           + std::to_string(*exitCode) + "\n");
            // owner_all includes the execute bit; without it a search of PATH would pass the
            // script over.
            fs::permissions(script, fs::perms::owner_all);
        }
        // PATH becomes this one directory rather than gaining an entry, so the computer's own
        // xdg-open can't answer in the case where none is installed. The script still starts, as
        // it names /bin/sh by its full path.
        qputenv("PATH", bin_.path().toLocal8Bit());
    }
    // The body runs before the members are destroyed, so path_ is still there to restore; bin_
    // then removes the script together with its log.
    ~StandInOpener() { qputenv("PATH", path_); }
    // What it was asked to open, a line each.
    QString calls() const { return QString::fromUtf8(Fixture::readFile(opened())); }

private:
    // The one place that names the log, used both for writing it into the script and for reading
    // it back in calls().
    QString opened() const { return bin_.path() + "/opened"; }

    QTemporaryDir bin_;
    // Initialised before the constructor's body runs, so it holds PATH as it was before the body
    // replaces it.
    const QByteArray path_ = qgetenv("PATH");
};

// Counts the list's paints that would leave the rows' room empty: a part of
// the painted area above the last row's bottom where no row is laid out.
class CoverageWatch : public QObject {
public:
    // The filter sits on the viewport because an item view's paint events go there, not to the
    // view itself. The list isn't owned and must outlive the watch, whose destructor still uses
    // it.
    explicit CoverageWatch(QListView *list) : list_(list) { list_->viewport()->installEventFilter(this); }
    ~CoverageWatch() override { list_->viewport()->removeEventFilter(this); }

    // Lets a test tell "no paint had a gap" from "nothing was painted", as an empty list of gaps
    // alone would fit both.
    int paints = 0;
    QStringList empty;

    // Sees the event before the viewport does. It returns false on every path, so the painting
    // itself goes ahead.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        ++paints;
        // The bounding rectangle of what is being repainted, which after a small change can be
        // much less than the viewport.
        const QRect area = static_cast<QPaintEvent *>(event)->rect();
        const QAbstractItemModel *rows = list_->model();
        // Meant for a list with at least one row: with none, this asks for row -1 and gets an
        // invalid index.
        const QRect last = list_->visualRect(rows->index(rows->rowCount() - 1, 0));
        // Without a rectangle for the last row there is no lower end to probe to, so the paint is
        // recorded as a gap and left at that.
        if (!last.isValid()) {
            empty << "the last row isn't laid out";
            return false;
        }
        // Probes the middle column every 4 pixels, stopping at the last row's bottom because the
        // room below a short list is rightly empty. With an area from 0 to 399 and a last row
        // ending at 120, it probes 0, 4, … 120; while the last row is far below the window, the
        // area's own bottom is the limit.
        for (int y = area.top(); y <= std::min(area.bottom(), last.bottom()); y += 4) {
            if (!list_->indexAt({area.center().x(), y}).isValid()) {
                // One entry for a paint is enough; the rest of the same gap would add nothing.
                empty << QString("no row at %1 of %2").arg(y).arg(list_->viewport()->height());
                break;
            }
        }
        return false;
    }

private:
    QListView *list_;
};

class ContentViewTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    // init builds these in the order they depend on each other: the platform takes the settings,
    // the model the platform and the view the model.
    std::unique_ptr<Settings> settings;
    // Tests tell it which folder the Trash refuses, which is how they make one chosen item fail.
    std::unique_ptr<FakePlatform> platform;
    std::unique_ptr<AppModel> model;
    TestClock later; // for rows drawn later than the model's last sign of progress
    std::unique_ptr<ContentView> view;

    // Built from dir at each call, so it follows the directory that init made for the current
    // test.
    fs::path root() const { return fs::path(dir->path().toStdString()); }

    // `sessions` CaptureOne folders under root/Session N, each with `files` files.
    void makeSessions(int sessions, int files = 3)
    {
        // Counts from 1 so that the names agree with sidecar(): makeSessions(2) makes Session 1
        // and Session 2. Zero makes nothing, which the nothingFound rows without folders rely on.
        for (int i = 1; i <= sessions; ++i)
            Fixture::makeSidecar(root() / ("Session " + std::to_string(i)), files);
    }

    // Enough folders that a scan is still under way when the test acts.
    void makeDeepTree()
    {
        // Each number gets two nested levels, so with Deep itself the scan has 9,001 directories
        // to walk, none of them named CaptureOne.
        for (int i = 0; i < 3000; ++i)
            fs::create_directories(root() / "Deep" / std::to_string(i) / "a" / "b");
    }

    // The path by which the model and the rows are asked about a session; sidecar(3) is
    // root/Session 3/CaptureOne. It must stay in step with the names makeSessions gives.
    fs::path sidecar(int session) const { return root() / ("Session " + std::to_string(session)) / "CaptureOne"; }

    // A failed QVERIFY returns from this helper alone: the test is marked as failed, but the
    // caller goes on with its next line.
    void scan(const fs::path &folder)
    {
        model->open(folder);
        QVERIFY(Fixture::waitForPhase(*model, Phase::ready));
    }

    // A drag of `urls` entering the window, then dropped or leaving.
    bool drop(const QList<QUrl> &urls)
    {
        // The events keep a pointer to this data and don't own it, so it has to live until the
        // last of them has been delivered.
        QMimeData data;
        data.setUrls(urls);
        const QPoint at = view->rect().center();
        // Made by hand and sent directly, so no window system takes part and the view has dealt
        // with it by the time sendEvent returns.
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.get(), &enter);
        // A drag that isn't highlighted ends here without a drop, so false means refused on
        // entering or not accepted when dropped.
        if (!view->isDropTargeted())
            return false;
        QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.get(), &dropped);
        // Drop events start out ignored in Qt, so this is true only if a handler accepted it.
        return dropped.isAccepted();
    }

    void key(Qt::Key key)
    {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : view.get(), key);
    }

    // The model belongs to the list, so the reference is good only until cleanup destroys the
    // view.
    ItemListModel &rows() const { return view->list()->rows(); }

    // Whether Rescan, "Choose…" and the mode switch may be used.
    QList<bool> headerControls() const
    {
        const FolderHeader *header = view->header();
        // The order is rescan, choose, mode. The zip button stands for the whole mode switch.
        return {header->rescanButton()->isEnabled(), header->chooseButton()->isEnabled(),
                header->modeButton(AppModel::Mode::zip)->isEnabled()};
    }
    // Has as many values as headerControls returns; lists of different lengths never compare
    // equal, so a control added there needs a value here.
    static QList<bool> all(bool enabled) { return {enabled, enabled, enabled}; }

    // The darkest lightness inside the row's Retry button: its label.
    int retryInk(int row) const
    {
        // The button is painted by the delegate and isn't a widget, so its enabled or disabled
        // look can be judged only from pixels. The value is for comparing two moments: with dark
        // text on a lighter button, a dimmed label gives a higher number than an active one.
        ItemListView *list = view->list();
        auto *delegate = qobject_cast<ItemRowDelegate *>(list->itemDelegate());
        const QModelIndex index = rows().index(row);
        // The delegate's own layout, given the row's rectangle in viewport coordinates, yields the
        // button in the same coordinates, ready for grab.
        const QRect button = delegate->layout(index, list->visualRect(index), list->font()).accessoryRect;
        const QImage image = list->viewport()->grab(button).toImage();
        // Starts at the lightest value there is, so the first pixel can only lower it; an empty
        // image would give 255.
        int darkest = 255;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                darkest = std::min(darkest, image.pixelColor(x, y).lightness());
        return darkest;
    }

    // An ended child keeps its entry in /proc until its parent has waited for it, so false means
    // that the children have both ended and been reaped.
    static bool hasChildProcess()
    {
        const QByteArray parent = QByteArray::number(::getpid());
        // Entries that aren't processes come along too. They do no harm below, where a missing
        // field reads as an empty value that matches no process number.
        for (const QString &entry : QDir("/proc").entryList(QDir::Dirs)) {
            // The command may itself hold spaces and brackets, so the fields are counted from the
            // last ")". For "812 (my (x) y) S 77 …" the rest starts at "S", field 0 is the state
            // and field 1, 77, is the parent.
            const QByteArray stat = Fixture::readFile("/proc/" + entry + "/stat");
            // pid (command) state ppid …
            const QList<QByteArray> after = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
            if (after.value(1) == parent)
                return true;
        }
        return false;
    }

    // Whether a drag of `urls` is offered the window: accepted, highlighted.
    bool offered(const QList<QUrl> &urls)
    {
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent enter(view->rect().center(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.get(), &enter);
        // Read before the leave event below, which takes the highlight away again.
        const bool taken = enter.isAccepted() && view->isDropTargeted();
        QDragLeaveEvent leave;
        // Ends the drag, so one question leaves no highlight behind for the next.
        QApplication::sendEvent(view.get(), &leave);
        return taken;
    }

private slots:
    void initTestCase()
    {
        // the file manager is never the user's: revealing falls back to opening a folder
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    }

    void init()
    {
        // Comes before Settings is built, so the new object can't start from values that an
        // earlier test left in this store.
        QSettings(QSettings::NativeFormat, QSettings::UserScope, "Tolvane", "Tolvane").clear();
        // Replacing the old directory deletes it with its contents, so a test's files stay until
        // the next init or the end of the program.
        dir = std::make_unique<QTemporaryDir>();
        settings = std::make_unique<Settings>();
        platform = std::make_unique<FakePlatform>(*settings);
        model = std::make_unique<AppModel>(*platform);
        model->setAnnounces(false);
        view = std::make_unique<ContentView>(*model);
        // A fixed size, since row positions and elided texts depend on it. Tests that need another
        // size set their own.
        view->resize(640, 520);
        view->show();
        view->activateWindow();
        // Qt reports no focus widget while none of its windows is active, so the focus checks and
        // the keys sent to the focused widget need this wait.
        QVERIFY(QTest::qWaitForWindowActive(view.get()));
    }

    void cleanup()
    {
        // Runs after failed tests too, and several tests end on purpose with a scan or a run under
        // way, some held by a 60 s delay.
        if (model->phase() == Phase::running || model->phase() == Phase::scanning) {
            model->cancel();
            // Waits for a cancelled run to wind down. After a cancelled scan the condition already
            // holds, so this returns at once.
            QTest::qWaitFor([&] { return model->phase() != Phase::running; }, 60000);
        }
        // The view was built on a reference to the model, so it has to go first.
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
        // No event loop turns between open and the wait for the ready phase, so these checks
        // expect the window to have switched by the time open returns, and a scan of two folders
        // can't slip past them.
        QCOMPARE(view->currentState(), view->scanningState());
        QVERIFY(view->header()->isVisible());
        QCOMPARE(headerControls(), all(false));
        QVERIFY(view->header()->nameLabel()->isEnabled());
        // nothing to run while it looks
        QVERIFY(!view->footer()->primaryButton()->isVisible());
        QVERIFY(!view->footer()->afterPicker()->isVisible());

        QVERIFY(Fixture::waitForPhase(*model, Phase::ready));
        QCOMPARE(view->currentState(), view->list());
        QCOMPARE(headerControls(), all(true));
        QCOMPARE(QApplication::focusWidget(), view->list());
        QCOMPARE(rows().rowCount(), 2);
        // The "&" only marks the shortcut letter, so it is taken out and the wording alone is
        // compared.
        QCOMPARE(view->footer()->primaryButton()->text().remove('&'), "Zip 2 Folders");
        QVERIFY(view->footer()->primaryButton()->isEnabled());
        QVERIFY(!view->footer()->reportButton()->isVisible());
        QVERIFY(!view->footer()->progressBar()->isVisible());
        QVERIFY(view->footer()->statusText().startsWith("2 folders · "));
        QCOMPARE(view->header()->rescanButton()->accessibleName(), "Rescan");
        QCOMPARE(view->footer()->reportButton()->accessibleName(), "Report");
        // Every control the keyboard reaches is named for assistive technology.
        int controls = 0;
        // Walks the children at every depth; those that are hidden or take no focus can't be
        // reached by keyboard and are passed over.
        for (QWidget *control : view->findChildren<QWidget *>()) {
            if (control->focusPolicy() == Qt::NoFocus || !control->isVisible())
                continue;
            const QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
            QVERIFY2(accessible && !accessible->text(QAccessible::Name).isEmpty(), control->metaObject()->className());
            ++controls;
        }
        // A lower bound, since the loop would also pass if it found no control to check.
        QVERIFY(controls >= 5); // mode buttons, rescan, choose, list, picker, start
        // rows speak their name and detail to assistive technology
        const QModelIndex first = rows().index(0);
        // The name begins with the scanned folder itself: for a root called "x" it is "x/Session
        // 1".
        QCOMPARE(first.data(Qt::AccessibleTextRole).toString(), QDir(dir->path()).dirName() + "/Session 1");
        QVERIFY(first.data(Qt::AccessibleDescriptionRole).toString().startsWith("Waiting\n3 files · "));
    }

    // The searched mode decides the title, and what the other mode would find decides the
    // description and the button. An empty button text means that the switch button must be
    // hidden.
    void nothingFound_data()
    {
        QTest::addColumn<int>("zips");
        QTest::addColumn<int>("folders");
        QTest::addColumn<AppModel::Mode>("mode");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("button");
        QTest::newRow("two zips") << 2 << 0 << AppModel::Mode::zip << "No CaptureOne Folders"
                                  << "Found 2 CaptureOne.zip files to unzip instead."
                                  << "Unzip Instead";
        QTest::newRow("one zip") << 1 << 0 << AppModel::Mode::zip << "No CaptureOne Folders"
                                 << "Found 1 CaptureOne.zip file to unzip instead."
                                 << "Unzip Instead";
        QTest::newRow("nothing, zip mode") << 0 << 0 << AppModel::Mode::zip << "No CaptureOne Folders"
                                           << "Nothing to zip in this folder."
                                           << "";
        QTest::newRow("one folder, unzip mode") << 0 << 1 << AppModel::Mode::unzip << "No CaptureOne Zips"
                                                << "Found 1 CaptureOne folder to zip instead."
                                                << "Zip Instead";
        QTest::newRow("nothing, unzip mode") << 0 << 0 << AppModel::Mode::unzip << "No CaptureOne Zips"
                                             << "Nothing to unzip in this folder."
                                             << "";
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
            // The comparison takes an empty return for success; a message would be shown in the
            // failure.
            QCOMPARE(Fixture::zipSidecar(session), "");
            // Leaves the zip alone in the session. With the folder still there, zip mode would
            // find it and the list would appear instead.
            fs::remove_all(session / "CaptureOne");
        }
        makeSessions(folders);
        // Set before the scan, so what is shown afterwards comes from the mode under test rather
        // than from a later switch.
        model->setMode(mode);
        scan(root());
        QCOMPARE(view->currentState(), view->nothingFound());
        QCOMPARE(view->nothingFound()->title(), title);
        QCOMPARE(view->nothingFound()->description(), description);
        QPushButton *other = view->nothingFound()->switchButton();
        QCOMPARE(other->isVisible(), !button.isEmpty());
        if (button.isEmpty())
            return;
        QCOMPARE(other->text().remove('&'), button);
        // nothing to run here: no run controls
        QVERIFY(!view->footer()->primaryButton()->isVisible());
        QVERIFY(!view->footer()->afterPicker()->isVisible());
        // The list is expected straight after the click, with no wait for another scan: the scan
        // already made has found the items of the other mode.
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

        // A drag with nothing in it is refused.
        QVERIFY(!drop({}));
        // The first address decides: a plain file in front has the drag refused although a folder
        // follows it.
        QVERIFY(!drop({QUrl::fromLocalFile(dir->path() + "/notes.txt"), first}));
        QVERIFY(!view->isDropTargeted());
        QVERIFY(!model->root());

        // Of several folders the first is opened and the others are ignored, even the one that
        // contains it.
        QVERIFY(drop({first, second, QUrl::fromLocalFile(dir->path())}));
        QCOMPARE(model->root(), root() / "Session 1");
        // Drops are refused during a scan, so each scan here is waited out before the next drop.
        QVERIFY(Fixture::waitForPhase(*model, Phase::ready));

        // written as a folder, taken before the disk is asked: it need not exist
        QVERIFY(drop({QUrl::fromLocalFile(dir->path() + "/Not Yet Made/")}));
        QCOMPARE(model->root(), root() / "Not Yet Made");
        QCOMPARE(view->header()->folderName(), "Not Yet Made");
        QVERIFY(Fixture::waitForPhase(*model, Phase::ready));

        // a zip opens as it does from the command line: in unzip mode
        QCOMPARE(Fixture::zipSidecar(root() / "Session 2"), "");
        QVERIFY(drop({QUrl::fromLocalFile(dir->path() + "/Session 2/CaptureOne.zip")}));
        QCOMPARE(model->mode(), AppModel::Mode::unzip);
        QVERIFY(Fixture::waitForPhase(*model, Phase::ready));
        // Session 2 still has its folder beside the zip; the single row is the zip, as the mode is
        // now unzip.
        QCOMPARE(rows().rowCount(), 1);
        QCOMPARE(view->currentState(), view->list());
    }

    // A chosen folder that isn't there, or is a file, is said so, with the
    // way to choose another; never "nothing found".
    void folderThatCantBeOpened_data()
    {
        // The name serves twice: as the path to open under root and as the text quoted in the
        // description.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("description");
        QTest::newRow("not there") << "No Such Folder"
                                   << "Folder Not Found"
                                   << "“No Such Folder” doesn't exist. It may have been moved, renamed or removed.";
        QTest::newRow("a file") << "notes.txt"
                                << "Not a Folder"
                                << "“notes.txt” isn't a folder. Choose a folder to look for CaptureOne folders and "
                                   "zips in.";
    }
    void folderThatCantBeOpened()
    {
        QFETCH(QString, name);
        QFETCH(QString, title);
        QFETCH(QString, description);
        // Written for both rows, as the removal further down runs for both.
        Fixture::writeFile(root() / "notes.txt", "x");
        // The ready phase is reached here too: a folder that can't be opened is a result of the
        // scan, not a phase of its own.
        scan(root() / name.toStdString());
        NothingFound *state = view->nothingFound();
        QCOMPARE(view->currentState(), state);
        QCOMPARE(state->title(), title);
        QCOMPARE(state->description(), description);
        QVERIFY(!state->switchButton()->isVisible());
        QVERIFY(state->chooseButton()->isVisible());
        QCOMPARE(state->chooseButton()->text(), "Choose Folder…");
        view->header()->chooseButton()->setFocus();
        // One Tab from the header must land on this button, which shows that the hidden switch
        // button isn't a stop on the way.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), state->chooseButton());

        // Choose… opens the folder dialog
        QTimer::singleShot(0, view.get(), [] {
            // Queued before the key press, because a modal dialog that runs its own event loop
            // would hold the press until something closed it.
            if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        QSignalSpy chosen(state, &NothingFound::chooseRequested);
        QTest::keyClick(state->chooseButton(), Qt::Key_Space);
        QCOMPARE(chosen.count(), 1);

        // once the folder is there, a rescan finds what it holds
        fs::remove(root() / "notes.txt");
        // Makes the very path that failed before. In the "a file" case the file held that name,
        // which is why it is removed first.
        Fixture::makeSidecar(root() / name.toStdString());
        view->header()->rescanButton()->click();
        QVERIFY(Fixture::waitForPhase(*model, Phase::ready));
        QCOMPARE(view->currentState(), view->list());
    }

    void dropRefusedWhileScanning()
    {
        makeDeepTree();
        model->open(root());
        // Confirms what the rest relies on: with the scan already over, a refused drop would prove
        // nothing.
        QCOMPARE(model->phase(), Phase::scanning);
        QVERIFY(!offered({QUrl::fromLocalFile(dir->path() + "/Deep/1")}));
        QVERIFY(!drop({QUrl::fromLocalFile(dir->path() + "/Deep/1")}));
        // The refused folder mustn't have become the root, not even for a scan to follow.
        QCOMPARE(model->root(), root());
    }

    void dropRefusedWhileRunning()
    {
        Fixture::makeSidecar(root() / "Big", 2000);
        scan(root());
        // Set before the run starts, so the run can't be over before the drags are tried; cleanup
        // cancels it.
        model->runner().setStepDelay(60s);
        model->run(model->remaining(), model->preferences());
        QVERIFY(!offered({QUrl::fromLocalFile(dir->path())}));
        QVERIFY(!drop({QUrl::fromLocalFile(dir->path())}));
        QCOMPARE(model->phase(), Phase::running);
    }

    void highlightFollowsTheDrag()
    {
        // Sends the events itself instead of calling offered, so that the highlight can be looked
        // at between entering and leaving.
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
        // The phase is back to idle as soon as the key press returns, and the window shows its
        // empty state again rather than a half-read folder.
        QCOMPARE(model->phase(), Phase::idle);
        QCOMPARE(view->currentState(), view->emptyState());
        QVERIFY(!view->header()->isVisible());
    }

    // Five folders: two zipped, the third's folder refused by the Trash, then
    // a cancel during the fourth.
    void footerThroughARun()
    {
        view->resize(600, 480); // the window's default width
        makeSessions(5);
        model->setAfterZip(AfterAction::trash);
        // With one job the folders go one after another and the runner holds a single path at a
        // time, which the comparison with a one-element vector below needs.
        model->setJobs(JobCount{1});
        // The originals are to go to the Trash after zipping, so a refusal there is what makes the
        // third folder fail.
        platform->refuseTrash(sidecar(3));
        scan(root());
        RunFooter *footer = view->footer();
        QCOMPARE(footer->afterPicker()->currentText(), "Move originals to Trash");

        // The first three folders run without delay. Once the fourth is the one in work, the delay
        // goes up to 60 s, which leaves time to look at the window in the middle of a run.
        const QMetaObject::Connection hold = connect(&model->runner(), &RunController::inWorkChanged, this, [&] {
            if (model->runner().inWork() == std::vector{sidecar(4)})
                model->runner().setStepDelay(60s); // holds the fourth in its check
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
        // Counts the failed folder too: two zipped, one failed and this one make the fourth of
        // five.
        QTRY_VERIFY(footer->statusText().startsWith("Folder 4 of 5 · "));
        // rowOf may return nothing, but the scan has listed this folder, so it can be
        // dereferenced. The row number is used to the end of the test, as runs don't reorder the
        // list.
        const auto failedRow = *rows().rowOf(sidecar(3));
        QVERIFY(!rows().values(failedRow).canRetry);
        // drawn and told as disabled, not only deaf to clicks
        const int inkDuringRun = retryInk(failedRow);
        QVERIFY(rows()
                    .index(failedRow)
                    .data(Qt::AccessibleDescriptionRole)
                    .toString()
                    .endsWith("Retry: unavailable during a scan or a run"));

        // Cancelling has two stages: the footer says so at once, and the finished phase comes when
        // the work has stopped.
        QTest::keyClick(view.get(), Qt::Key_Escape);
        // The fourth folder is run again further down; still connected, this would put the 60 s
        // delay back then.
        disconnect(hold);
        QCOMPARE(footer->cancelButton()->text(), "Cancelling…");
        QVERIFY(!footer->cancelButton()->isEnabled());
        QCOMPARE(footer->statusText(), "Cancelling…");
        QVERIFY(Fixture::waitForPhase(*model, Phase::finished));

        // 2 + 1 + 2 makes the five: the folder cancelled in its check counts as left, not as
        // failed.
        QVERIFY(footer->statusText().startsWith("Cancelled · 2 zipped · 1 failed · 2 left"));
        // all of it shown at the default width, on a second line if need be
        QCOMPARE(footer->statusLabel()->text().replace('\n', ' '), footer->statusText());
        QVERIFY(footer->statusIsAlarm());
        // Failures come before what is left: with one failed and two left, the button offers the
        // failed one.
        QCOMPARE(footer->primaryButton()->text().remove('&'), "Retry 1 Failed");
        QVERIFY(footer->primaryButton()->isEnabled());
        QVERIFY(footer->reportButton()->isVisible());
        QVERIFY(footer->afterPicker()->isEnabled());
        QVERIFY(rows().values(failedRow).canRetry);
        // Compares the same button in the two moments; the label is darker now that it can be
        // used.
        QVERIFY(retryInk(failedRow) < inkDuringRun);
        QVERIFY(rows().index(failedRow).data(Qt::AccessibleDescriptionRole).toString().endsWith("Retry: Space"));
        QCOMPARE(footer->reportButton()->menu()->actions().at(0)->text(), "&Copy Report");
        QCOMPARE(footer->reportButton()->menu()->actions().at(1)->text(), "Send &Diagnostics to Support…");
        // The action is triggered directly, so no menu has to be opened and closed again.
        footer->reportButton()->menu()->actions().at(0)->trigger();
        QCOMPARE(QApplication::clipboard()->text(), model->report());
        QVERIFY(QApplication::clipboard()->text().contains("✗ " + QString::fromStdString(sidecar(3).native()) + ": "));

        // Return retries the failed one; then the two left; then nothing is left
        platform->acceptTrash(sidecar(3));
        // Takes back the delay set for the fourth folder, which would otherwise hold up the runs
        // from here on.
        model->runner().setStepDelay(0ms);
        QTest::keyClick(view.get(), Qt::Key_Return);
        // Return started a run of the failed folder alone and left the two remaining ones for the
        // next press.
        QCOMPARE(model->runner().items().size(), size_t(1));
        QVERIFY(Fixture::waitForPhase(*model, Phase::finished));
        QVERIFY(!footer->statusIsAlarm());
        QCOMPARE(footer->primaryButton()->text().remove('&'), "Zip 2 Remaining");
        QVERIFY(footer->primaryButton()->isEnabled());
        QTest::keyClick(view.get(), Qt::Key_Return);
        QVERIFY(Fixture::waitForPhase(*model, Phase::finished));
        QCOMPARE(footer->primaryButton()->text().remove('&'), "All Zipped");
        QVERIFY(!footer->primaryButton()->isEnabled());
        // The footer adds up the three runs, 2 + 1 + 2, and doesn't report the last one alone.
        QVERIFY(footer->statusText().startsWith("5 zipped"));
    }

    void aRowGrowsForItsNoteAndPushesTheNextDown()
    {
        makeSessions(2);
        scan(root());
        // Set before the run, so the first row stays in its check while its height is measured
        // twice.
        model->runner().setStepDelay(60s); // holds the first in its check
        model->run(model->remaining(), model->preferences());
        QTRY_VERIFY_WITH_TIMEOUT(model->statusOf(sidecar(1)).is<ItemStatus::Checking>(), 60000);
        ItemListView *list = view->list();
        const QModelIndex checking = rows().index(*rows().rowOf(sidecar(1)));
        const QModelIndex next = rows().index(checking.row() + 1);
        // The distance between the two tops is the height the first row takes up; as a difference
        // it doesn't change when the list scrolls.
        const int before = list->visualRect(next).top() - list->visualRect(checking).top();

        // long enough for the check's note, which takes a line of its own
        later.shift(200s);
        rows().setClock(later);
        QTRY_VERIFY(list->visualRect(next).top() - list->visualRect(checking).top() > before);
        // The rows touch. A QRect's bottom is its last pixel, so a row at 0 with height 60 ends at
        // 59 and the next one must start at 60.
        QCOMPARE(list->visualRect(next).top(), list->visualRect(checking).bottom() + 1);
        model->cancel();
        QVERIFY(Fixture::waitForPhase(*model, Phase::finished));
    }

    void rowRetryAndMenu()
    {
        makeSessions(2);
        model->setAfterZip(AfterAction::trash);
        // Makes the second session the failed row that this test needs, while the first one is
        // zipped as usual.
        platform->refuseTrash(sidecar(2));
        scan(root());
        model->run(model->remaining(), model->preferences());
        QVERIFY(Fixture::waitForPhase(*model, Phase::finished));
        const int row = *rows().rowOf(sidecar(2));
        QVERIFY(rows().values(row).status.is<ItemStatus::Failed>());

        ItemListView *list = view->list();
        // A menu asked for by keyboard has no point under a pointer, so it goes by the focused
        // widget and its current row; both are set first.
        list->setFocus();
        list->setCurrentIndex(rows().index(row));
        // the row's menu from the keyboard
        // what the desktop sends the focused widget for the menu key
        QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint());
        QApplication::sendEvent(QApplication::focusWidget(), &menuKey);
        // Polled, as the menu may open from the event loop after the event has been delivered.
        QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QCOMPARE(menu->actions().at(0)->text(), "Show in File Manager");
        QCOMPARE(menu->actions().at(1)->text(), "Copy Message");
        menu->actions().at(1)->trigger();
        menu->close();
        // With the first menu still up, the check for the second one would pass without Shift+F10
        // doing anything.
        QTRY_VERIFY(!QApplication::activePopupWidget());
        // Shift+F10, the desktop's other key for it
        QTest::keyClick(list, Qt::Key_F10, Qt::ShiftModifier);
        QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
        QApplication::activePopupWidget()->close();
        // The text was copied from the first menu; the second was closed without a choice and left
        // the clipboard alone. It is the failure's message field, not the shown text that the row
        // speaks.
        QCOMPARE(QApplication::clipboard()->text(), rows().values(row).status.as<ItemStatus::Failed>()->message);

        // a click on the row's Retry runs that item alone
        platform->acceptTrash(sidecar(2));
        auto *delegate = qobject_cast<ItemRowDelegate *>(list->itemDelegate());
        const QRect rect = list->visualRect(rows().index(row));
        const QRect button = delegate->layout(rows().index(row), rect, list->font()).accessoryRect;
        // An invalid rectangle would mean that the row offers no button, and the click below would
        // land somewhere else.
        QVERIFY(button.isValid());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, button.center());
        // The run starts within the click itself, before the event loop turns again.
        QCOMPARE(model->phase(), Phase::running);
        QCOMPARE(model->runner().items().size(), size_t(1));
        QCOMPARE(model->runner().items().front().path, sidecar(2));
        QVERIFY(Fixture::waitForPhase(*model, Phase::finished));
        QVERIFY(rows().values(row).status.is<ItemStatus::Done>());
    }

    // A new status is told for its own row and by role, so the view lays
    // out that row alone; a run never resets the list.
    void statusesReachTheirOwnRows()
    {
        makeSessions(3);
        scan(root());
        // Set up after the scan, which fills the list; only resets during the run count.
        QSignalSpy resets(&rows(), &QAbstractItemModel::modelAboutToBeReset);
        std::set<int> told;
        bool oneRowEach = true;
        const auto watch = connect(&rows(), &QAbstractItemModel::dataChanged, this,
                                   [&](const QModelIndex &from, const QModelIndex &to, const QList<int> &roles) {
                                       // Changes to other roles are passed over. In Qt an empty
                                       // role list means that everything may have changed; it
                                       // doesn't contain the status role, so a row told that way
                                       // would be absent from the set and the comparison would
                                       // fail.
                                       if (!roles.contains(int(ItemListModel::Role::status)))
                                           return;
                                       // Stays false once a single change has covered more than
                                       // one row.
                                       oneRowEach = oneRowEach && from == to;
                                       // A set, because a row is told several times on its way
                                       // from waiting to done.
                                       told.insert(from.row());
                                   });
        model->run(model->remaining(), model->preferences());
        QVERIFY(Fixture::waitForPhase(*model, Phase::finished));
        // The handler holds references to local variables, so it must be gone before the test
        // returns.
        disconnect(watch);
        QVERIFY(oneRowEach);
        QVERIFY(told == (std::set<int>{0, 1, 2}));
        QVERIFY(resets.isEmpty());
        // The rows were told, and what they now answer must have changed as well.
        for (const int row : told) {
            const QVariant status = rows().index(row).data(int(ItemListModel::Role::status));
            QVERIFY(!status.value<ItemStatus>().is<ItemStatus::Pending>());
        }
    }

    // Without a file manager on the bus, the folder around the item is
    // opened; where nothing opens it, an alert names the item.
    void doubleClickShowsTheItemInTheFileManager_data()
    {
        QTest::addColumn<QString>("opener"); // xdg-open's stand-in: "opens", "fails" or "missing"
        QTest::newRow("a file manager opens it") << "opens";
        QTest::newRow("none answers") << "fails";
        QTest::newRow("no opener installed") << "missing";
    }
    void doubleClickShowsTheItemInTheFileManager()
    {
        QFETCH(QString, opener);
        makeSessions(1);
        scan(root());
        // Put in place after the scan, and restores PATH when the test returns, whichever way that
        // happens.
        const StandInOpener stand(opener == "missing" ? std::nullopt
                                                      : std::optional<int>(opener == "opens" ? 0 : 3));
        // Looks among the top-level windows afresh at each call and gives null while no message
        // box is visible, so it can be polled and no pointer is kept to a closed box.
        const auto alert = [] {
            for (QWidget *window : QApplication::topLevelWidgets())
                if (auto *box = qobject_cast<QMessageBox *>(window); box && box->isVisible())
                    return box;
            return static_cast<QMessageBox *>(nullptr);
        };

        ItemListView *list = view->list();
        const QPoint at = list->visualRect(rows().index(0)).center();
        // as the desktop delivers a double click
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);

        // The opener is a separate process, so its log is polled. The item shown is the Session 1
        // folder, and what gets opened is the folder that holds it, as an encoded URL with the
        // newline from printf. With no opener installed there is no log to compare.
        if (opener != "missing") // the folder around the session
            QTRY_COMPARE(stand.calls(), QUrl::fromLocalFile(dir->path()).toString(QUrl::FullyEncoded) + "\n");
        if (opener == "opens") {
            // Reaped, so its end was seen: no alert came of it.
            QTRY_VERIFY(!hasChildProcess());
            QVERIFY(!alert());
            return;
        }
        // An opener that can't be started and one that ends with 3 lead to the same alert.
        QTRY_VERIFY(alert());
        QCOMPARE(alert()->text(), "Couldn't open a file manager");
        QCOMPARE(alert()->informativeText(), "No program on this computer opened " + dir->path() + "/Session 1.");
        // Closed here, so the box isn't found or given the focus in the next test.
        alert()->close();
    }

    void coloursFollowThePalette_data()
    {
        QTest::addColumn<QPalette>("palette");
        // The style's own palette with a fixed highlight, so the result doesn't depend on the
        // accent colour of the desktop running the test.
        QPalette light = QApplication::style()->standardPalette();
        light.setColor(QPalette::Highlight, QColor(0x1c, 0x71, 0xd8));
        // This constructor takes a button and a window colour and derives the other roles; those
        // that matter here are then set by hand. Setting a role without naming a group covers the
        // disabled group as well.
        QPalette dark(QColor(0x30, 0x30, 0x30), QColor(0x24, 0x24, 0x24));
        for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            dark.setColor(role, QColor(0xee, 0xee, 0xee));
        dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
        dark.setColor(QPalette::Highlight, QColor(0x78, 0xae, 0xed));
        QTest::newRow("light") << light;
        QTest::newRow("dark") << dark;
    }
    // A switch of palette while the window is open carries through, and the
    // disabled start button still reads.
    void coloursFollowThePalette()
    {
        QFETCH(QPalette, palette);
        makeSessions(1);
        scan(root());
        // The palette belongs to the whole application, and a failed check returns early, so a
        // scope guard puts it back in either case.
        const QPalette before = QApplication::palette();
        const auto restore = qScopeGuard([&] { QApplication::setPalette(before); });
        QApplication::setPalette(palette);

        QWidget *icon = view->header()->icon();
        // One pixel stands for the icon, at half its width and two thirds of its height: (12, 16)
        // in an icon of 24 by 24.
        const QColor folder = icon->grab().toImage().pixelColor(icon->width() / 2, icon->height() * 2 / 3);
        // Equal colours have a contrast of 1, so a value under 1.1 asks for nearly the highlight
        // colour and leaves room for slight blending.
        QVERIFY2(Look::contrast(folder, palette.color(QPalette::Highlight)) < 1.1, qPrintable(folder.name()));
        // Red is measured against Base, which Qt uses behind item views, and orange against
        // Window, the general background, so one can fail without the other.
        QVERIFY(Look::contrast(Look::red(palette), palette.color(QPalette::Base)) >= 4.5);
        QVERIFY(Look::contrast(Look::orange(palette), palette.color(QPalette::Window)) >= 4.5);

        model->rescan(); // the start button is disabled while it scans
        QPushButton *start = view->footer()->primaryButton();
        QVERIFY(!start->isEnabled());
        // grab draws a widget even when it isn't visible, as the start button isn't during the
        // scan in statesFollowTheModel.
        const QImage button = start->grab().toImage();
        // Three pixels below the top edge at half the width, above the label, so this is the
        // button's own ground.
        const QColor background = button.pixelColor(button.width() / 2, 3);
        // Keeps the greatest contrast found, because the soft edges of the letters would pull an
        // average down. It starts at 1, the value for no contrast.
        double ink = 1;
        for (int y = 0; y < button.height(); ++y)
            for (int x = 0; x < button.width(); ++x)
                ink = std::max(ink, Look::contrast(button.pixelColor(x, y), background));
        QVERIFY2(ink >= 3, qPrintable(QString::number(ink)));
        QVERIFY(Fixture::waitForPhase(*model, Phase::ready));
    }

    void tabOrder_data()
    {
        QTest::addColumn<bool>("found");
        QTest::newRow("items found") << true;
        QTest::newRow("nothing found") << false;
    }
    void tabOrder()
    {
        QFETCH(bool, found);
        if (found) {
            makeSessions(2);
        } else {
            Fixture::makeSidecar(root() / "Zipped");
            QCOMPARE(Fixture::zipSidecar(root() / "Zipped"), "");
            // Only the zip is left, so zip mode finds nothing and the switch button is there to be
            // reached.
            fs::remove_all(root() / "Zipped" / "CaptureOne");
        }
        scan(root());
        // the state's own control comes before the footer
        QWidget *middle = found ? static_cast<QWidget *>(view->list()) : view->nothingFound()->switchButton();
        // Starting from the header's last stop, two Tabs cover the state's control and the step
        // after it.
        view->header()->chooseButton()->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), middle);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // where nothing was found there is nothing to run: round to the header again
        QCOMPARE(QApplication::focusWidget(), found ? static_cast<QWidget *>(view->footer()->afterPicker())
                                                    : view->header()->modeButton(AppModel::Mode::zip));
    }

    // Return goes to the focused control; only where none takes it does it
    // press the window's default button.
    void returnKey_data()
    {
        // "runs" tells whether the window's default button was pressed, and "dialogs" lists the
        // titles of the folder dialogs that may appear, in order.
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("runs");
        QTest::addColumn<QStringList>("dialogs");
        QTest::newRow("Choose…") << "choose" << false
                                 << QStringList{"Choose a folder to search for CaptureOne folders and zips"};
        QTest::newRow("mode switch") << "mode" << false << QStringList{};
        QTest::newRow("list") << "list" << true << QStringList{};
        QTest::newRow("nothing focused") << "window" << true << QStringList{};
    }
    void returnKey()
    {
        QFETCH(QString, focus);
        QFETCH(bool, runs);
        QFETCH(QStringList, dialogs);
        makeSessions(2);
        scan(root());
        QWidget *target = focus == "choose" ? static_cast<QWidget *>(view->header()->chooseButton())
                          : focus == "mode" ? view->header()->modeButton(AppModel::Mode::zip)
                          : focus == "list" ? static_cast<QWidget *>(view->list())
                                            : view.get();
        target->setFocus();
        // Confirms that the target took the focus; otherwise the key press would test a different
        // case.
        QCOMPARE(QApplication::focusWidget(), target);

        QStringList shown; // folder dialogs, answered Cancel
        QTimer answer;
        // Polls for a folder dialog, notes its title and closes it. A modal dialog can hold the
        // key press inside its own event loop, where a timer still fires.
        connect(&answer, &QTimer::timeout, this, [&] {
            if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
                shown << dialog->windowTitle();
                dialog->reject();
            }
        });
        answer.start(20);
        std::unique_ptr<QSignalSpy> clicked;
        // Only buttons have a clicked signal; for the list and the window itself the pointer stays
        // null and the wait below is skipped.
        if (auto *button = qobject_cast<QAbstractButton *>(target))
            clicked = std::make_unique<QSignalSpy>(button, &QAbstractButton::clicked);

        QTest::keyClick(target, Qt::Key_Return);
        // The click may come from the event loop after the key press has returned, so it is waited
        // for.
        if (clicked)
            QTRY_VERIFY(!clicked->isEmpty());
        QCOMPARE(model->phase() == Phase::running, runs);
        QCOMPARE(shown, dialogs);
    }

    void longNamesAreElidedWithTheirWholeText()
    {
        // With " end" the name has 204 characters, far wider than the header and still under the
        // 255 bytes that common file systems allow.
        const std::string name(200, 'n');
        Fixture::makeSidecar(root() / (name + " end") / "Day");
        scan(root() / (name + " end"));
        const QString whole = QString::fromStdString(name + " end");
        QLabel *label = view->header()->nameLabel();
        QVERIFY(label->text().endsWith("…"));
        // Without its last character, the ellipsis, the label must be the beginning of the name:
        // "nnn…" gives "nnn".
        QVERIFY(whole.startsWith(label->text().chopped(1)));
        QCOMPARE(label->toolTip(), whole);
        QCOMPARE(label->accessibleName(), whole);
        QVERIFY(view->header()->pathLabel()->text().contains("…"));
        QCOMPARE(view->header()->pathLabel()->toolTip(), QString::fromStdString((root() / (name + " end")).native()));

        // the row's name, cut at its head, whole in its tooltip
        ItemListView *list = view->list();
        const QModelIndex row = rows().index(0);
        auto *delegate = qobject_cast<ItemRowDelegate *>(list->itemDelegate());
        const ItemRowLayout layout = delegate->layout(row, list->visualRect(row), list->font());
        QVERIFY(layout.nameText.startsWith("…"));
        const QPoint at = layout.name.center();
        // Sent to the viewport, as item views answer tooltip events there; it carries the point
        // both in the viewport and on the screen.
        QHelpEvent help(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
        QApplication::sendEvent(list->viewport(), &help);
        QTRY_COMPARE(QToolTip::text(), model->displayName(rows().item(0)));
        // The tooltip is shared by the whole application, so its text is cleared away before
        // another test can read it.
        QToolTip::hideText();
    }

    void dragsAreOfferedOnlyWhereTaken_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<bool>("taken");
        QTest::newRow("a folder") << "folder" << true;
        QTest::newRow("a file") << "file" << false;
        QTest::newRow("a CaptureOne.zip") << "zip" << true;
        QTest::newRow("a web address") << "web" << false;
        QTest::newRow("nothing") << "none" << false;
    }
    void dragsAreOfferedOnlyWhereTaken()
    {
        QFETCH(QString, what);
        QFETCH(bool, taken);
        Fixture::writeFile(root() / "notes.txt", "x");
        // The zip isn't made on disk, so its name is enough for the drag to be taken. The web
        // address ends in a slash as a folder may, yet is refused, as it isn't a local path.
        const QList<QUrl> urls = what == "folder" ? QList<QUrl>{QUrl::fromLocalFile(dir->path())}
                                 : what == "file" ? QList<QUrl>{QUrl::fromLocalFile(dir->path() + "/notes.txt")}
                                 : what == "zip"  ? QList<QUrl>{QUrl::fromLocalFile(dir->path() + "/CaptureOne.zip")}
                                 : what == "web"  ? QList<QUrl>{QUrl("https://example.com/Photos/")}
                                                  : QList<QUrl>{};
        QCOMPARE(offered(urls), taken);
    }

    // 20,000 rows in a run: every paint finds rows where there are rows, the
    // row in work is in view until the user scrolls away, a key brings it
    // back, and a resize lays the list out before its next paint.
    void aLongListFollowsTheRunInEveryFrame()
    {
        constexpr int sessions = 20000;
        // where 20,000 folders go at once: a disk may take minutes to free them
        const fs::path photos = root() / "Photos";
        // In place before the folders are written, so they land in memory and not in the temporary
        // directory. It lasts until the test returns, after the run has finished.
        const ScratchVolume volume(photos, ScratchVolume::Kind::tmpfs, "256m");
        for (int i = 1; i <= sessions; ++i)
            Fixture::makeSidecar(photos / ("Session " + std::to_string(i)), 1);
        scan(photos);
        ItemListView *list = view->list();
        QCOMPARE(rows().rowCount(), sessions);
        // A row counts as in view even when only a part of it shows.
        const auto inView = [&](int row) {
            return list->visualRect(rows().index(row)).intersects(list->viewport()->rect());
        };
        // Gives -1 while nothing is in work, before the first item or between two, which makes the
        // waits below go on instead of reading an empty vector.
        const auto leadRow = [&] {
            const std::vector<fs::path> inWork = model->runner().inWork();
            return inWork.empty() ? -1 : *rows().rowOf(inWork.front());
        };
        CoverageWatch watch(list);
        bool away = false;
        QList<int> lost; // rows in work the list didn't show
        // Slots run in the order they were connected, so this one looks at the list after the
        // handlers connected when the view was built.
        connect(&rows(), &ItemListModel::leadChanged, this, [&](const QModelIndex &lead) {
            if (lead.isValid() && !away && !inView(lead.row()))
                lost << lead.row();
        });

        // the last items, as far from the top as the list goes
        const std::vector<SidecarItem> items = model->items();
        // The last 60 items are rows 19,940 to 19,999, while the list stands at the top, so the
        // first move has to cross nearly its whole length. The wait ends at row 19,955 or later,
        // some 15 rows into the run.
        model->run({items.end() - 60, items.end()}, model->preferences());
        QTRY_VERIFY_WITH_TIMEOUT(leadRow() >= sessions - 45, 120000);
        QCOMPARE(lost, QList<int>{});
        QVERIFY(inView(leadRow()));
        // Following the run scrolls the list but leaves the current row alone.
        QCOMPARE(list->currentIndex().row(), 0); // current since the scan gave the list the focus

        // scrolled away: the run goes on out of view
        away = true;
        // The flag is already set here, so rows that start out of view from now on aren't taken
        // for lost ones.
        list->verticalScrollBar()->setValue(0);
        const int before = leadRow();
        // At least one further row must start before the scroll position says anything about
        // following.
        QTRY_VERIFY_WITH_TIMEOUT(leadRow() > before, 60000);
        QCOMPARE(list->verticalScrollBar()->value(), 0);
        // a key that moves nothing goes back to the row in work, and the list follows again
        QTest::keyClick(list, Qt::Key_Space);
        QCOMPARE(list->currentIndex().row(), 0);
        QVERIFY(inView(leadRow()));
        // Cleared only after the key has brought the row back; earlier, a row starting out of view
        // would have been recorded as lost.
        away = false;
        const int back = leadRow();
        QTRY_VERIFY_WITH_TIMEOUT(leadRow() > back, 60000);
        QVERIFY(inView(leadRow()));

        // a narrower, shorter window: laid out at once, the row in work still shown
        view->resize(view->width() - 100, view->height() - 120);
        // Asked right after the resize, with no event loop in between: even the last of the 20,000
        // rows must have its place already.
        QVERIFY(list->visualRect(rows().index(sessions - 1)).isValid());
        QVERIFY(inView(leadRow()));
        // The earlier wait may have ended at back + 1, so this asks for one more: with back at
        // 19,960 it waits for row 19,962 and so for a move in the resized list.
        QTRY_VERIFY_WITH_TIMEOUT(leadRow() > back + 1, 60000);
        model->cancel();
        QVERIFY(Fixture::waitForPhase(*model, Phase::finished));
        QCOMPARE(lost, QList<int>{});
        // Without this, the check for gaps would also pass if no paint had reached the watch.
        QVERIFY(watch.paints > 0);
        QCOMPARE(watch.empty, QStringList{});
    }

    // Tabbing in shows the focused row at once, as Space already acts on it.
    void tabbingInMarksTheFocusedRow()
    {
        makeSessions(2);
        scan(root());
        ItemListView *list = view->list();
        // The scan leaves the focus in the list, so it is moved out first to get a picture of the
        // row without it.
        view->header()->chooseButton()->setFocus();
        const QRect first = list->visualRect(rows().index(0));
        const QImage unfocused = list->viewport()->grab(first).toImage();
        // The second row is the control: it must look the same afterwards, so the mark is on the
        // focused row alone.
        const QImage second = list->viewport()->grab(list->visualRect(rows().index(1))).toImage();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), list);
        QCOMPARE(list->currentIndex().row(), 0);
        // The mark comes from the focus and not from a selection, which is still empty.
        QVERIFY(!list->selectionModel()->hasSelection()); // no arrow key yet
        QVERIFY(list->viewport()->grab(first).toImage() != unfocused);
        QCOMPARE(list->viewport()->grab(list->visualRect(rows().index(1))).toImage(), second);
        // Assistive technology must be told of the same row that is marked on the screen.
        const QAccessibleInterface *focused = QAccessible::queryAccessibleInterface(list)->focusChild();
        QVERIFY(focused && focused->state().focused);
        QCOMPARE(focused->text(QAccessible::Name), model->displayName(rows().item(0)));
    }

    // A screen reader hears each row's state in words and finds its real actions.
    void rowsSpeakTheirStateAndOfferTheirActions()
    {
        makeSessions(2);
        model->setAfterZip(AfterAction::trash);
        platform->refuseTrash(sidecar(2));
        scan(root());
        // The interface belongs to Qt's accessibility cache and isn't deleted here; it is of use
        // as long as the list exists.
        QAccessibleInterface *items = QAccessible::queryAccessibleInterface(view->list());
        QCOMPARE(items->role(), QAccessible::List);
        QCOMPARE(items->childCount(), 2);
        // From the number to the child and back again must give the same number.
        QCOMPARE(items->indexOfChild(items->child(1)), 1);
        // Asks for the child at each call, so the same lambda reads the row's state before, during
        // and after a run. Child numbers and row numbers are the same here.
        const auto spoken = [&](int row) { return items->child(row)->text(QAccessible::Description); };
        const auto actions = [&](int row) { return items->child(row)->actionInterface()->actionNames(); };
        QCOMPARE(items->child(0)->role(), QAccessible::ListItem);
        QCOMPARE(items->child(0)->text(QAccessible::Name), model->displayName(rows().item(0)));
        QVERIFY2(spoken(0).startsWith("Waiting\n3 files · "), qPrintable(spoken(0)));
        QCOMPARE(actions(0), QStringList{"Show in File Manager"});

        model->run(model->remaining(), model->preferences());
        QVERIFY(Fixture::waitForPhase(*model, Phase::finished));
        const int done = *rows().rowOf(sidecar(1)), failed = *rows().rowOf(sidecar(2));
        QVERIFY2(spoken(done).startsWith("Done\n3 files → CaptureOne.zip ("), qPrintable(spoken(done)));
        // Speech uses the failure's shown text, while the clipboard in rowRetryAndMenu gets its
        // message field.
        const QString message = rows().values(failed).status.as<ItemStatus::Failed>()->shown;
        QVERIFY2(spoken(failed).startsWith("Failed: " + message), qPrintable(spoken(failed)));
        QCOMPARE(actions(failed), (QStringList{"Show in File Manager", "Retry"}));
        QCOMPARE(items->child(failed)->actionInterface()->localizedActionName("Retry"), "Retry");

        {
            // The block puts PATH back before the retry. Waiting for the child inside it makes
            // sure that the script has ended before its directory is removed.
            const StandInOpener files(0);
            items->child(done)->actionInterface()->doAction("Show in File Manager");
            // the folder around the session
            QTRY_COMPARE(files.calls(), QUrl::fromLocalFile(dir->path()).toString(QUrl::FullyEncoded) + "\n");
            QTRY_VERIFY(!hasChildProcess());
        }

        // Retry, as a screen reader presses it: that item alone runs again
        platform->acceptTrash(sidecar(2));
        items->child(failed)->actionInterface()->doAction("Retry");
        QCOMPARE(model->phase(), Phase::running);
        QCOMPARE(model->runner().items().size(), size_t(1));
        // Asked during the run: the action goes away while the row can't be retried, as its
        // painted button is disabled then.
        QVERIFY(!actions(failed).contains("Retry"));
        QVERIFY(Fixture::waitForPhase(*model, Phase::finished));
        QVERIFY(spoken(failed).startsWith("Done\n"));
    }

    // The list centres the active row while the previous one was in view.
    void followsTheActiveItem()
    {
        makeSessions(40, 1);
        // Too small for the 40 rows, so the list has to scroll to follow.
        view->resize(560, 440);
        scan(root());
        ItemListView *list = view->list();
        // Slows each step so that a polling wait can catch one particular row in work.
        model->runner().setStepDelay(400ms);
        model->setJobs(JobCount{1}); // one row in work, moving one row at a time
        const auto inWork = [&] { return !model->runner().inWork().empty(); };
        // Reads the front of the vector and must not be called while nothing is in work, hence the
        // inWork() in front of it in the waits below.
        const auto activeRow = [&] { return *rows().rowOf(model->runner().inWork().front()); };
        const auto inView = [&](int row) {
            return list->visualRect(rows().index(row)).intersects(list->viewport()->rect());
        };
        // Compares the middles of row and viewport and allows less than 40 pixels either way: 150
        // against 170 passes, 130 doesn't.
        const auto centred = [&](int row) {
            return std::abs(list->visualRect(rows().index(row)).center().y() - list->viewport()->rect().center().y())
                   < 40;
        };
        model->run(model->remaining(), model->preferences());
        QTRY_VERIFY(inWork()); // the run starts from the event loop
        QVERIFY(inView(activeRow()));
        // The first rows can't be centred, as a list doesn't scroll above its top; row 12 is far
        // enough down.
        QTRY_VERIFY_WITH_TIMEOUT(inWork() && activeRow() == 12, 60000);
        QVERIFY(centred(12));

        // scrolled away: the view stays where the user left it
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
        const int away = list->verticalScrollBar()->value();
        // Lets at least one more move happen while the user is away; the scroll position must be
        // the same afterwards.
        QTRY_VERIFY_WITH_TIMEOUT(inWork() && activeRow() == 14, 60000);
        QCOMPARE(list->verticalScrollBar()->value(), away);
        // Shows that the row in work really was out of view, so the unchanged position wasn't down
        // to having nothing to follow.
        QVERIFY(!inView(14));

        // back in view: the next move centres again
        list->scrollTo(rows().index(14), QAbstractItemView::PositionAtTop);
        // Row 14 was put at the top, away from the middle, so row 15 in the middle shows that the
        // list has moved by itself.
        QTRY_VERIFY_WITH_TIMEOUT(inWork() && activeRow() == 15, 60000);
        QVERIFY(centred(15));
    }
};

// Widgets need a QApplication, so the macro is given that class. The generated moc code is
// included below the class because it needs the full definition.
TOLVANE_TEST_MAIN_WITH(ContentViewTest, QApplication)
#include "tst_ContentView.moc"
