/*
 * Checks what RunAnnouncer tells the desktop about a run: a notification at its end when the
 * application is not in front, and progress on the launcher entry while it lasts. A
 * NotificationServer and a Dock record what arrives at the other end of the session bus. Each test
 * puts sidecars under root(), builds the announcer on the model, and lets run() take the model
 * from open to ready to finished. Messages arrive later than the calls that send them, so the
 * records are read only after sync() or a wait for the last progress update.
 */
#include "FakePlatform.h"
#include "Fixture.h"
#include "ModelFixture.h"
#include "NotificationServer.h"
#include "TestMain.h"
#include "app/RunAnnouncer.h"
#include "app/RunFooter.h"
#include "platform/Settings.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusPendingCall>
#include <QSettings>
#include <QTemporaryDir>
#include <QWidget>

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using Phase = AppModel::Phase;

namespace {

// What a dock hears of the launcher entry signal.
class Dock : public QObject {
    Q_OBJECT

public:
    QList<QPair<QString, QVariantMap>> updates;

public slots:
    // initTestCase() connects this by its text signature, looked up at run time, so a changed name
    // or parameter would break the connection and not the build.
    void Update(const QString &app, const QVariantMap &properties) { updates.append({app, properties}); }
};

const QString notifications = QStringLiteral("org.freedesktop.Notifications");

} // namespace

class RunAnnouncerTest : public QObject {
    Q_OBJECT

    // Connections of their own, as the notification server and the dock are other processes.
    QDBusConnection serverBus_ = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "notification server");
    QDBusConnection dockBus_ = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "dock");
    NotificationServer server_;
    Dock dock_;

    // The model is built on the platform and the platform on the settings. Members are destroyed
    // in reverse, so this order takes the model down first.
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<Settings> settings_;
    std::unique_ptr<FakePlatform> platform_;
    std::unique_ptr<AppModel> model_;

    fs::path root() const { return fs::path(dir_->path().toStdString()); }

    // Runs every item found under the root.
    void run()
    {
        model_->open(root());
        QVERIFY(Fixture::waitForPhase(*model_, Phase::ready));
        // remaining() is asked only once the model is ready, when the items under the root have
        // been found.
        model_->run(model_->remaining(), model_->preferences());
        QVERIFY(Fixture::waitForPhase(*model_, Phase::finished));
    }

    // Whatever Tolvane sent the server before now has arrived once this returns:
    // one sender's messages reach one receiver in order.
    void sync()
    {
        QDBusMessage ask = QDBusMessage::createMethodCall(notifications, "/org/freedesktop/Notifications",
                                                          notifications, "GetCapabilities");
        // Asynchronous because the server's object lives in this same thread: a blocking call
        // would stop the event loop that has to answer it.
        const QDBusPendingCall answer = QDBusConnection::sessionBus().asyncCall(ask);
        QTRY_VERIFY(answer.isFinished());
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(serverBus_.isConnected() && dockBus_.isConnected(), "no session bus: run under dbus-run-session");
        // Exports the object for the whole test run; the bus name is taken only by rows that want
        // a server.
        QVERIFY(serverBus_.registerObject("/org/freedesktop/Notifications", &server_, QDBusConnection::ExportAllSlots));
        // Empty service and path match the signal from any sender and any object.
        QVERIFY(dockBus_.connect(QString(), QString(), "com.canonical.Unity.LauncherEntry", "Update", &dock_,
                                 SLOT(Update(QString, QVariantMap))));
    }

    void init()
    {
        // Cleared before the settings and model are made, so values stored here by an earlier test
        // can't reach them.
        QSettings(QSettings::NativeFormat, QSettings::UserScope, "Tolvane", "Tolvane").clear();
        dir_ = std::make_unique<QTemporaryDir>();
        settings_ = std::make_unique<Settings>();
        platform_ = std::make_unique<FakePlatform>(*settings_);
        model_ = std::make_unique<AppModel>(*platform_);
        // The server and dock live as long as the test class, so what earlier rows sent is dropped
        // here.
        server_.received.clear();
        dock_.updates.clear();
    }

    void cleanup()
    {
        // Frees the name for the row that needs the bus without a server.
        serverBus_.unregisterService(notifications);
        model_.reset();
    }

    void finishedRunNotifies_data()
    {
        QTest::addColumn<AppModel::Mode>("mode");
        QTest::addColumn<bool>("refuseOne"); // its removal fails
        QTest::addColumn<bool>("windowActive");
        QTest::addColumn<bool>("server");
        QTest::addColumn<QString>("summary"); // empty: no notification
        QTest::addColumn<QString>("body"); // how the footer's text begins
        QTest::newRow("zipped in the background") << AppModel::Mode::zip << false << false << true << "Zipped 2 folders"
                                                  << "2 zipped";
        QTest::newRow("unzipped in the background")
            << AppModel::Mode::unzip << false << false << true << "Unzipped 2 zips"
            << "2 unzipped";
        QTest::newRow("a failure in the background")
            << AppModel::Mode::zip << true << false << true << "1 folder failed"
            << "1 zipped · 1 failed";
        QTest::newRow("no notification server")
            << AppModel::Mode::zip << false << false << false << QString() << QString();
        // Offscreen, the application turns active when its first window shows
        // and never turns back (no other program takes the focus): this row comes last.
        QTest::newRow("window in front") << AppModel::Mode::zip << false << true << true << QString() << QString();
    }

    void finishedRunNotifies()
    {
        QFETCH(AppModel::Mode, mode);
        QFETCH(bool, refuseOne);
        QFETCH(bool, windowActive);
        QFETCH(bool, server);
        QFETCH(QString, summary);
        QFETCH(QString, body);
        for (const char *session : {"A", "B"}) {
            const fs::path folder = Fixture::makeSidecar(root() / session);
            // The unzip rows start from the zip alone, so the folder it was made from is removed.
            if (mode == AppModel::Mode::unzip) {
                QCOMPARE(Fixture::zipSidecar(folder.parent_path()), std::string());
                fs::remove_all(folder);
            }
        }
        // Trashing is the chosen action after the run, so refusing A's folder turns one of the two
        // items into a failure: "1 zipped · 1 failed".
        if (refuseOne)
            platform_->refuseTrash(root() / "A/CaptureOne");
        if (server)
            QVERIFY(serverBus_.registerService(notifications));
        else // nothing on the bus may be started in its place either
            QVERIFY(
                !QDBusConnection::sessionBus().interface()->activatableServiceNames().value().contains(notifications));
        model_->setMode(mode);
        model_->setAfterRun(AfterAction::trash);

        QWidget window;
        RunAnnouncer announcer(*model_, window);
        // Shows the same model's result, so its text can be compared with the notification's body.
        RunFooter footer(*model_);
        if (windowActive) {
            window.show();
            window.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&window));
        }
        // Proves the row's premise: in the wrong state a missing notification would say nothing
        // about the announcer.
        QCOMPARE(QGuiApplication::applicationState() == Qt::ApplicationActive, windowActive);
        if (!server) // silently: not even a warning
            QTest::failOnWarning(QRegularExpression(".*"));

        run();
        if (!server) { // the bus still carries what follows
            // With no server, sync() has nobody to answer it; the update that hides the progress
            // marks the end here.
            QTRY_VERIFY(!dock_.updates.isEmpty() && !dock_.updates.last().second.value("progress-visible").toBool());
            return;
        }
        // Only after this does a count of 0 mean that nothing was sent.
        sync();
        if (summary.isEmpty()) {
            QCOMPARE(server_.received.size(), 0);
            return;
        }
        QCOMPARE(server_.received.size(), 1);
        const NotificationServer::Received &notification = server_.received.first();
        QCOMPARE(notification.app, "Tolvane");
        QCOMPARE(notification.icon, "app.tolvane.Tolvane");
        QCOMPARE(notification.hints.value("desktop-entry").toString(), "app.tolvane.Tolvane");
        QCOMPARE(notification.summary, summary);
        QCOMPARE(notification.body, footer.statusText());
        // The comparison above would also pass if footer and body were wrong alike; the fixed
        // beginning rules that out.
        QVERIFY2(notification.body.startsWith(body), qPrintable(notification.body));
    }

    void runProgressOnTheLauncherEntry()
    {
        for (const char *session : {"A", "B", "C"})
            Fixture::makeSidecar(root() / session);
        model_->setAfterRun(AfterAction::keep);
        model_->setJobs(JobCount{1}); // one after another, so the whole run passes through fractions
        model_->runner().setStepDelay(400ms); // each item waits this long after its check, long enough to be seen
        QWidget window;
        RunAnnouncer announcer(*model_, window);

        run();
        QTRY_VERIFY(!dock_.updates.isEmpty() && !dock_.updates.last().second.value("progress-visible").toBool());

        QStringList seen; // for the failure message
        for (const auto &[app, properties] : dock_.updates)
            seen << QStringLiteral("%1 %2 %3")
                        .arg(app, properties.value("progress").toString(),
                             properties.value("progress-visible").toString());
        const QByteArray message = seen.join('\n').toUtf8();
        double last = 0;
        bool between = false;
        for (qsizetype i = 0; i < dock_.updates.size(); ++i) {
            const auto &[app, properties] = dock_.updates[i];
            QCOMPARE(app, "application://app.tolvane.Tolvane.desktop");
            if (i == dock_.updates.size() - 1)
                break; // the end, checked above
            QVERIFY2(properties.value("progress-visible").toBool(), message.constData());
            const double progress = properties.value("progress").toDouble();
            // Progress may stand still but not fall: 0, 0.5, 0.5, 1 passes, while 0, 0.5, 0.4
            // fails.
            QVERIFY2(progress >= last && progress <= 1, message.constData());
            // Stays true once one update lies strictly between; a jump from 0 to 1 would leave it
            // false.
            between |= progress > 0 && progress < 1;
            last = progress;
        }
        QCOMPARE(dock_.updates.first().second.value("progress").toDouble(), 0.0);
        QVERIFY2(between, message.constData());
    }
};

TOLVANE_TEST_MAIN_WITH(RunAnnouncerTest, QApplication)
#include "tst_RunAnnouncer.moc"
