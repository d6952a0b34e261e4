// Pictures of the window in each of its states, over real folders and a real
// run, for people to look at: window_shots OUTPUT_FOLDER [readme]
// Run under xvfb-run; QT_STYLE_OVERRIDE and QT_SCALE_FACTOR pick the look.
#include "FakePlatform.h"
#include "Fixture.h"
#include "TestClock.h"
#include "ZipDamage.h"
#include "app/ContentView.h"
#include "app/ItemListModel.h"
#include "app/ItemListView.h"
#include "app/LogWindow.h"
#include "app/MainWindow.h"
#include "app/Menus.h"
#include "app/RunFooter.h"
#include "app/Updater.h"
#include "core/Translations.h"
#include "model/FooterText.h"
#include "platform/Settings.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace fs = std::filesystem;

namespace {

QString output;

// `settle`: time for animations and layouts to come to rest.
void shoot(QWidget &window, const QString &name, int settle = 400)
{
    QTest::qWait(settle);
    window.grab().save(QDir(output).filePath(name + QStringLiteral(".png")));
    std::printf("%s\n", qPrintable(name));
}

bool waitFor(const std::function<bool()> &condition) { return QTest::qWaitFor(condition, 60000); }

// A session folder whose CaptureOne holds `files` files of 4 KB.
void makeBigSidecar(const fs::path &session, int files)
{
    const std::string bytes(4096, 'x');
    for (int i = 0; i < files; ++i) {
        std::string data = bytes;
        data += std::to_string(i);
        Fixture::writeFile(session / "CaptureOne" / "Cache" / "Proxies" / ("IMG_" + std::to_string(1000 + i) + ".cop"),
                           data);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toLocal8Bit());
    qputenv("XDG_STATE_HOME", (home.path() + "/.local/state").toLocal8Bit());
    qputenv("TMPDIR", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    Translations::install(); // the pictures in the language the script runs under
    if (argc < 2) {
        std::fprintf(stderr, "usage: window_shots OUTPUT_FOLDER [readme]\n");
        return 2;
    }
    output = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(output);
    const bool readmeOnly = argc > 2 && QByteArray(argv[2]) == "readme";

    // a short path of its own, as the header shows it
    const fs::path demo = "/tmp/Tolvane Demo";
    fs::remove_all(demo);
    const fs::path root = demo / "Photos 2024";
    // in the scan's order; the fourth is caught in work, the third fails, the fifth has a zip beside it
    // and is in work beside the fourth when two are
    const QStringList sessions{"Anna & Tom Wedding", "Autumn Forest",     "Berlin Street",
                               "Harbour Lights",     "Product Catalogue", "Studio Portraits"};
    for (int i = 0; i < sessions.size(); ++i) {
        const fs::path session = root / sessions[i].toStdString() / "Capture";
        if (i == 3 || i == 4)
            makeBigSidecar(session, i == 3 ? 9000 : 20000); // long enough to be caught in work
        else
            makeBigSidecar(session, 40 + 15 * i);
    }
    Fixture::zipSidecar(root / sessions[4].toStdString() / "Capture");
    const fs::path nothing = fs::path(home.path().toStdString()) / "Only Zips";
    for (const char *name : {"A", "B"}) {
        Fixture::makeSidecar(nothing / name);
        Fixture::zipSidecar(nothing / name);
        fs::remove_all(nothing / name / "CaptureOne");
    }
    // enough folders that its scan is still under way when the picture is taken
    for (int i = 0; i < 40000; ++i)
        fs::create_directories(nothing / "Archive" / std::to_string(i % 200) / std::to_string(i));

    Settings settings;
    FakePlatform platform(settings);
    AppModel model(platform);
    model.setAnnounces(false);
    model.setAfterZip(AfterAction::trash);
    platform.refuseTrash(root / sessions[2].toStdString() / "Capture" / "CaptureOne");

    MainWindow window(model);
    addMenus(window, model, *new Updater(Updater::buildConfig(), settings, &window));
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;

    if (!readmeOnly)
        shoot(window, "empty");
    if (!readmeOnly) {
        model.open(nothing);
        shoot(window, "scanning", 30);
        if (model.phase() != AppModel::Phase::scanning) {
            std::fprintf(stderr, "the scan ended before its picture was taken\n");
            return 1;
        }
        waitFor([&] { return model.phase() == AppModel::Phase::ready; });
        shoot(window, "nothing-found");
        model.open(nothing / "No Such Folder");
        waitFor([&] { return model.phase() == AppModel::Phase::ready; });
        shoot(window, "folder-not-found");
    }
    model.open(root);
    waitFor([&] { return model.phase() == AppModel::Phase::ready; });
    if (!readmeOnly)
        shoot(window, "ready");

    model.runner().setStepDelay(std::chrono::milliseconds(1500));
    model.run(model.remaining(), model.preferences());
    const fs::path big = root / sessions[3].toStdString() / "Capture" / "CaptureOne";
    waitFor([&] {
        const auto *working = model.statusOf(big).as<ItemStatus::Working>();
        return working && working->done > 3600;
    });
    shoot(window, readmeOnly ? "readme" : "running-working", 20);
    if (readmeOnly) {
        model.cancel();
        waitFor([&] { return model.phase() == AppModel::Phase::finished; });
        fs::remove_all(demo);
        return 0;
    }
    // The rows are drawn later than the model's last sign of progress.
    TestClock later;
    ItemListModel &rows = window.content()->list()->rows();
    rows.setClock(later);
    for (const int seconds : {20, 130}) {
        later.shift(std::chrono::seconds(seconds));
        shoot(window, QStringLiteral("running-working-quiet-%1s").arg(seconds),
              150); // a tick to wrap the note, before the item moves on
    }
    later.shift(std::chrono::seconds(0));
    waitFor([&] { return model.statusOf(big).is<ItemStatus::Checking>(); });
    shoot(window, "running-checking");
    later.shift(std::chrono::seconds(200));
    shoot(window, "running-checking-quiet-200s");
    later.shift(std::chrono::seconds(0));

    waitFor([&] { return model.phase() == AppModel::Phase::finished; });
    shoot(window, "finished");

    // a cancelled unzip run, two at once, whose summary is the footer's longest
    model.setMode(AppModel::Mode::unzip); // scans again
    waitFor([&] { return model.phase() == AppModel::Phase::ready; });
    model.setJobs(JobCount{2});
    model.runner().setStepDelay(std::chrono::milliseconds(700));
    model.run(model.remaining(), model.preferences());
    // both working, and the footer's once-a-second refresh has counted them
    RunFooter *footer = window.content()->footer();
    waitFor([&] {
        const std::vector<fs::path> inWork = model.runner().inWork();
        const QStringList counts =
            FooterText::runningParts(FooterText::Facts::of(model, model.clock().now())).mid(0, 2);
        return inWork.size() == 2
               && std::all_of(inWork.begin(), inWork.end(),
                              [&](const fs::path &path) { return model.statusOf(path).is<ItemStatus::Working>(); })
               && footer->statusText().startsWith(counts.join(QStringLiteral(" · ")));
    });
    shoot(window, "running-two-at-once", 20);
    waitFor([&] { return model.runner().finishedCount() >= 2; });
    model.cancel();
    waitFor([&] { return model.phase() == AppModel::Phase::finished; });
    shoot(window, "finished-cancelled");
    const QSize size = window.size();
    window.resize(window.minimumSizeHint());
    shoot(window, "finished-cancelled-smallest");
    window.resize(size);

    // File ▸ Check Zips over zips of years ago, two of them damaged
    const fs::path archive = demo / "Archive 2019";
    const std::pair<const char *, ZipDamage::Kind> zips[] = {{"Alpine Lakes", ZipDamage::Kind::none},
                                                             {"Coastal Road", ZipDamage::Kind::flippedByte},
                                                             {"Night Market", ZipDamage::Kind::none},
                                                             {"Old Town", ZipDamage::Kind::cutShort}};
    for (const auto &[name, kind] : zips)
        ZipDamage::makeZip(archive / name, kind);
    model.runner().setStepDelay(std::chrono::milliseconds(0));
    model.open(archive);
    waitFor([&] { return model.phase() == AppModel::Phase::ready; });
    model.checkZips(model.preferences());
    waitFor([&] { return model.phase() == AppModel::Phase::finished; });
    shoot(window, "finished-check");

    shoot(*LogWindow::showFor(window), "log-window");
    window.activateWindow();

    // A menu is a window of its own: the screen is taken, around the window and the open menu.
    const QList<QAction *> menus = window.menuBar()->actions();
    for (const auto &[index, name] :
         {std::pair{0, "menu-file"}, std::pair{0, "menu-file-items-at-once"}, std::pair{1, "menu-help"}}) {
        QMenu *menu = menus.value(index)->menu();
        window.menuBar()->setActiveAction(menus.value(index));
        QTest::qWait(400);
        QRect area = window.frameGeometry().united(menu->geometry());
        if (QLatin1String(name) == QLatin1String("menu-file-items-at-once")) {
            QAction *atOnce = menu->actions().value(5);
            menu->setActiveAction(atOnce);
            atOnce->menu()->popup(menu->mapToGlobal(menu->actionGeometry(atOnce).topRight()));
            QTest::qWait(400);
            area = area.united(atOnce->menu()->geometry());
        }
        QGuiApplication::primaryScreen()
            ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
            .save(QDir(output).filePath(QStringLiteral("%1.png").arg(QLatin1String(name))));
        std::printf("%s\n", name);
        menu->close();
    }
    fs::remove_all(demo);
    return 0;
}
