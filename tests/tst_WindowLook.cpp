// The window as a person meets it: at its smallest size in each language
// nothing is cut, its texts read in every look, active or not, and its
// controls answer to the keyboard and to assistive technology as what they are.
#include "Fixture.h"
#include "ModelFixture.h"
#include "TestMain.h"
#include "app/ApplicationShell.h"
#include "app/ContentView.h"
#include "app/FolderHeader.h"
#include "app/Look.h"
#include "app/RunFooter.h"
#include "core/JobCount.h"
#include "core/Translations.h"
#include "model/FooterText.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QToolButton>

#include <sys/stat.h>

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using Phase = AppModel::Phase;

namespace {

// `colour` as it shows on `background`.
QColor drawn(const QColor &colour, const QColor &background)
{
    return Look::mixed(colour, background, colour.alphaF());
}

QString shown(const QString &text) { return QString(text).remove(u'&'); }

} // namespace

class WindowLookTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;

    fs::path root() const { return Fixture::toPath(dir->path()) / "Photos"; }
    fs::path sidecar(int session) const { return root() / ("Session " + std::to_string(session)) / "CaptureOne"; }

    // `sessions` sessions; the one numbered `failing` holds a pipe, which zip
    // leaves out, so that its check fails.
    void makeSessions(int sessions, int failing)
    {
        for (int i = 1; i <= sessions; ++i)
            Fixture::makeSidecar(sidecar(i).parent_path());
        if (failing > 0)
            ::mkfifo((sidecar(failing) / "a pipe").c_str(), 0600);
    }

    // What is cut in the window, at whatever size it has: a text wider than
    // its box, the status cut or running over; empty when nothing is.
    static QString cut(MainWindow &window)
    {
        const RunFooter *footer = window.content()->footer();
        const QLabel *status = footer->statusLabel();
        if (QString(status->text()).replace(u'\n', u' ') != footer->statusText())
            return "the status: " + status->text();
        const QRect lines = status->fontMetrics().boundingRect(QRect(0, 0, status->contentsRect().width(), 1000),
                                                               Qt::AlignLeft, status->text());
        if (lines.width() > status->contentsRect().width() || lines.height() > status->contentsRect().height())
            return "the status's box: " + status->text();
        for (QWidget *control : window.content()->findChildren<QWidget *>()) {
            if (!control->isVisibleTo(&window))
                continue;
            if (auto *picker = qobject_cast<QComboBox *>(control);
                picker && picker->width() < picker->sizeHint().width())
                return "the picker: " + picker->currentText();
            auto *button = qobject_cast<QAbstractButton *>(control);
            if (button && !button->text().isEmpty() && button->width() < button->sizeHint().width())
                return "a button: " + shown(button->text());
        }
        return {};
    }

    // The window at its smallest: nothing cut, and one Alt letter to each
    // control that may be used.
    static void checkFits(MainWindow &window, const QString &state)
    {
        window.resize(window.minimumSizeHint());
        // once the layout has settled
        QTRY_COMPARE(state + ": " + cut(window), state + ": ");
        QVERIFY2(window.width() <= 700, qPrintable(state + QString(": %1 wide").arg(window.width())));
        QString letters;
        for (const QAction *menu : window.menuBar()->actions())
            letters += QKeySequence::mnemonic(menu->text()).toString();
        for (const QAbstractButton *button : window.content()->findChildren<QAbstractButton *>()) {
            if (!button->isVisibleTo(&window) || !button->isEnabled() || button->text().isEmpty())
                continue;
            const QString letter = QKeySequence::mnemonic(button->text()).toString();
            QVERIFY2(!letter.isEmpty(), qPrintable(state + ": " + button->text() + ": no Alt letter"));
            QVERIFY2(!letters.contains(letter), qPrintable(state + ": " + button->text() + ": " + letter + " taken"));
            letters += letter;
        }
    }

    // Every text the window draws against what it is drawn on, in both of
    // the palette's groups a window can be in.
    static void checkContrast(MainWindow &window, const QString &state)
    {
        ContentView *content = window.content();
        const QList<QWidget *> texts{content->header()->nameLabel(), content->header()->pathLabel(),
                                     content->footer()->statusLabel()};
        QList<QWidget *> controls{content->header()->chooseButton(), content->header()->modeButton(AppModel::Mode::zip),
                                  content->header()->modeButton(AppModel::Mode::unzip),
                                  content->footer()->afterPicker(), content->footer()->primaryButton()};
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            const QString where = state + (group == QPalette::Active ? " active: " : " inactive: ");
            const QColor window = content->palette().color(group, QPalette::Window);
            for (QWidget *text : texts) {
                const QColor ink = text->palette().color(group, text->foregroundRole());
                const double ratio = Look::contrast(drawn(ink, window), window);
                QVERIFY2(ratio >= Look::textContrast,
                         qPrintable(where + text->accessibleName() + QString(" %1").arg(ratio)));
            }
            for (QWidget *control : controls) {
                if (!control->isVisible() || !control->isEnabled())
                    continue;
                const QColor fill = control->palette().color(group, QPalette::Button);
                const QColor ink = control->palette().color(group, QPalette::ButtonText);
                const double ratio = Look::contrast(drawn(ink, fill), fill);
                QVERIFY2(ratio >= Look::textContrast,
                         qPrintable(where + control->accessibleName() + QString(" %1").arg(ratio)));
            }
        }
    }

private slots:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        QFile::remove(QSettings(QSettings::NativeFormat, QSettings::UserScope, "Tolvane", "Tolvane").fileName());
    }

    void textsReadInEveryLook_data()
    {
        QTest::addColumn<QString>("style");
        QTest::newRow("Fusion, light") << "Fusion";
        QTest::newRow("Adwaita-Dark") << "Adwaita-Dark";
    }
    // As QT_STYLE_OVERRIDE gives it: the style and its own palette.
    void textsReadInEveryLook()
    {
        QFETCH(QString, style);
        QStyle *look = QStyleFactory::create(style);
        if (!look)
            QSKIP("the style is not installed");
        const QPalette before = QApplication::palette();
        const QString styleBefore = QApplication::style()->name();
        const auto restore = qScopeGuard([&] {
            QApplication::setStyle(styleBefore);
            QApplication::setPalette(before);
        });
        QApplication::setStyle(look);
        QApplication::setPalette(look->standardPalette());
        makeSessions(2, 2);
        ApplicationShell shell({"tolvane"});
        AppModel &model = shell.model();
        model.setAnnounces(false);
        shell.window().show();
        model.open(root());
        QVERIFY(Fixture::waitForPhase(model, Phase::ready));
        checkContrast(shell.window(), "ready");
        model.run(model.items(), model.preferences());
        QVERIFY(Fixture::waitForPhase(model, Phase::finished));
        QVERIFY(shell.window().content()->footer()->statusIsAlarm());
        checkContrast(shell.window(), "failed");
    }

    // A pop-up is read out by its value; its name comes with it. The mode
    // switch is one of two, not two check boxes.
    void controlsAreWhatTheySeem()
    {
        makeSessions(1, 0);
        ApplicationShell shell({"tolvane"});
        shell.window().show();
        shell.model().open(root());
        QVERIFY(Fixture::waitForPhase(shell.model(), Phase::ready));
        ContentView *content = shell.window().content();

        QAccessibleInterface *picker = QAccessible::queryAccessibleInterface(content->footer()->afterPicker());
        const auto labels = [picker] {
            QStringList names;
            for (const auto &[label, relation] : picker->relations(QAccessible::Label))
                names << label->text(QAccessible::Name);
            return names;
        };
        QCOMPARE(labels(), QStringList{"After zipping"});
        shell.model().setMode(AppModel::Mode::unzip);
        QTRY_COMPARE(labels(), QStringList{"After unzipping"});

        for (const AppModel::Mode mode : AppModel::allModes) {
            QAccessibleInterface *button = QAccessible::queryAccessibleInterface(content->header()->modeButton(mode));
            QCOMPARE(button->role(), QAccessible::RadioButton);
            QCOMPARE(button->state().checked, mode == AppModel::Mode::unzip);
        }
        // the arrow keys move between the two, as between any two radio buttons
        content->header()->modeButton(AppModel::Mode::unzip)->setFocus();
        QTest::keyClick(content->header()->modeButton(AppModel::Mode::unzip), Qt::Key_Left);
        QCOMPARE(QApplication::focusWidget(), content->header()->modeButton(AppModel::Mode::zip));
        QCOMPARE(shell.model().mode(), AppModel::Mode::zip);
    }
    // Ready, in a run, and after a cancelled run with a failure, whose
    // summary is the longest the footer shows beside the most controls.
    void nothingIsCutAtTheSmallestSize_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::newRow("English") << "en_US";
        QTest::newRow("German") << "de_DE";
        QTest::newRow("French") << "fr_FR";
    }
    void nothingIsCutAtTheSmallestSize()
    {
        QFETCH(QString, locale);
        // the last test: a language's translator stays installed over those before
        Translations::install(QLocale(locale));
        QLocale::setDefault(QLocale(locale));
        const auto restore = qScopeGuard([] { QLocale::setDefault(QLocale(QLocale::English)); });
        makeSessions(5, 3);
        ApplicationShell shell({"tolvane"});
        AppModel &model = shell.model();
        model.setAnnounces(false);
        model.setAfterZip(AfterAction::trash);
        model.setJobs(JobCount{1}); // the fourth is held in its check while the others wait
        MainWindow &window = shell.window();
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        model.open(root());
        QVERIFY(Fixture::waitForPhase(model, Phase::ready));
        checkFits(window, "ready");
        if (QTest::currentTestFailed())
            return;

        const QMetaObject::Connection hold = connect(&model.runner(), &RunController::inWorkChanged, this, [&] {
            if (model.runner().inWork() == std::vector{sidecar(4)})
                model.runner().setStepDelay(60s); // holds the fourth in its check
        });
        // each by its Alt letter, which its title carries in every language
        RunFooter *footer = window.content()->footer();
        QTest::keySequence(&window, QKeySequence::mnemonic(footer->primaryButton()->text()));
        QTRY_VERIFY_WITH_TIMEOUT(model.statusOf(sidecar(4)).is<ItemStatus::Checking>(), 60000);
        // the footer has caught up with it: "Folder 4 of 5"
        QTRY_VERIFY(footer->statusText().startsWith(
            FooterText::runningParts(FooterText::Facts::of(model, model.clock().now())).constFirst()));
        checkFits(window, "running");
        QTest::keySequence(&window, QKeySequence::mnemonic(footer->cancelButton()->text()));
        disconnect(hold);
        QTRY_VERIFY(model.runner().wasCancelled());
        QVERIFY(Fixture::waitForPhase(model, Phase::finished));
        QCOMPARE(model.tally().failed, 1);
        QTRY_VERIFY(footer->reportButton()->isVisible()); // the footer has caught up
        checkFits(window, "cancelled with a failure");
    }
};

TOLVANE_TEST_MAIN_WITH(WindowLookTest, QApplication)
#include "tst_WindowLook.moc"
