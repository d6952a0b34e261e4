/*
 * Drives Updater against an UpdateServer and watches the number of requests, the message boxes
 * under a parent window and the stored time of the last check. A test publishes a signed feed,
 * stores a last check if it needs one, and only then creates Settings and the Updater, because
 * creating the Updater can already start a background check. The settings file, the window and the
 * opened address outlive a single test, so init() and cleanup() clear them around every row.
 */
#include "SigningKey.h"
#include "TestMain.h"
#include "UpdateServer.h"
#include "app/Updater.h"
#include "core/BuildConfig.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>

namespace {

using namespace std::chrono_literals;

const QVersionNumber running = QVersionNumber::fromString(QStringLiteral(TOLVANE_VERSION));
const QString newer =
    QVersionNumber(running.majorVersion(), running.minorVersion(), running.microVersion() + 1).toString();

// init() deletes the file at this path, so XDG_CONFIG_HOME has to name a directory set up for
// tests.
QString storeFile() { return qEnvironmentVariable("XDG_CONFIG_HOME") + "/Tolvane/Tolvane.conf"; }

// The format must match the one backgroundCheck() reads back. It holds whole seconds only.
void setLastCheck(const QDateTime &when) { Settings().setText("lastUpdateCheck", when.toString(Qt::ISODate)); }

} // namespace

Q_DECLARE_METATYPE(std::optional<int>)

class UpdaterTest : public QObject {
    Q_OBJECT
    SigningKey publisher;
    // Parent of the message boxes, which is how dialog() finds them. It lives as long as the test
    // object, so boxes would pile up without cleanup().
    QWidget window;
    QUrl opened;

    // The server publishes `version` (none: nothing at all).
    void publish(UpdateServer &server, const QString &version)
    {
        const QByteArray feed = QJsonDocument(QJsonObject{{"version", version},
                                                          {"notes", "Scans are faster."},
                                                          {"download", "https://tolvane.app/download/"}})
                                    .toJson();
        server.serve("/feed.json", feed);
        server.serve("/feed.json.sig", publisher.sign(feed));
    }

    // A Config with which checks are on: feed address, key and the installed flag are all set.
    // Tests switch off what they need to.
    Updater::Config configFor(const UpdateServer &server) const
    {
        return {{server.url("/feed.json"), publisher.publicKey(), 30s, server.certificate()}, true};
    }

    // Null while no box exists, so it can be polled with QTRY_VERIFY.
    QMessageBox *dialog() const { return window.findChild<QMessageBox *>(); }

public slots:
    // Stands in for the desktop's browser.
    void openUrl(const QUrl &url) { opened = url; }

private slots:
    // Runs before every data row. A lastUpdateCheck left by the row before would hold back the
    // background check that the next one expects.
    void init()
    {
        QFile::remove(storeFile());
        opened.clear();
    }

    // A box left over would be found by dialog() in the next row and pass for its answer.
    void cleanup() { qDeleteAll(window.findChildren<QMessageBox *>()); }

    // The first row has everything in place; each later row changes one condition, and that alone
    // must turn checking off.
    void onlyInstalledWithBothSettings_data()
    {
        QTest::addColumn<bool>("installed");
        QTest::addColumn<bool>("address");
        QTest::addColumn<bool>("key");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("on");
        QTest::newRow("installed, with address and key") << true << true << true << QStringList{"tolvane"} << true;
        QTest::newRow("run from the build tree") << false << true << true << QStringList{"tolvane"} << false;
        QTest::newRow("no feed address") << true << false << true << QStringList{"tolvane"} << false;
        QTest::newRow("no public key") << true << true << false << QStringList{"tolvane"} << false;
        QTest::newRow("automated launch") << true << true << true << QStringList{"tolvane", "-TLOpen", "/tmp"} << false;
    }

    void onlyInstalledWithBothSettings()
    {
        QFETCH(bool, installed);
        QFETCH(bool, address);
        QFETCH(bool, key);
        QFETCH(QStringList, arguments);
        QFETCH(bool, on);
        UpdateServer server;
        publish(server, newer);
        Updater::Config config = configFor(server);
        config.installed = installed;
        if (!address)
            config.feed.address.clear();
        if (!key)
            config.feed.publicKey.clear();
        Settings settings(arguments);

        // No last check is stored here, so a background check would be due as well. The rows that
        // are off thus show that neither this line nor checkForUpdates() sends a request.
        Updater updater(config, settings, &window);
        QCOMPARE(updater.canCheck(), on);
        updater.checkForUpdates();
        if (on) {
            QTRY_VERIFY(dialog());
        } else {
            // That nothing happens can only be seen by waiting. qWait() keeps the event loop
            // running, so a request or a box would have its chance to appear.
            QTest::qWait(300);
            QCOMPARE(server.requests(), 0);
            QVERIFY(!dialog());
        }
    }

    void userCheckAnswersInADialog_data()
    {
        QTest::addColumn<QString>("published"); // empty: the server is down
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("informative");
        QTest::newRow("newer version") << newer << "Tolvane " + newer + " is available"
                                       << "Scans are faster.";
        QTest::newRow("up to date") << running.toString() << "Tolvane is up to date"
                                    << "Version " + running.toString() + " is the newest version.";
        QTest::newRow("server down") << QString() << "Couldn't check for updates"
                                     << "Connection refused";
    }

    void userCheckAnswersInADialog()
    {
        QFETCH(QString, published);
        QFETCH(QString, message);
        QFETCH(QString, informative);
        UpdateServer server;
        publish(server, published);
        Updater::Config config = configFor(server);
        if (published.isEmpty())
            config.feed.address = closedPortUrl("/feed.json");
        setLastCheck(QDateTime::currentDateTimeUtc()); // no background check in the way
        Settings settings;
        Updater updater(config, settings, &window);

        updater.checkForUpdates();
        QTRY_VERIFY(dialog());
        QCOMPARE(dialog()->text(), message);
        // Compared by part, unlike the title text, since the network error may come with more
        // words around it.
        QVERIFY2(dialog()->informativeText().contains(informative), qPrintable(dialog()->informativeText()));
        // A single user check must not leave a second box behind the first.
        QCOMPARE(window.findChildren<QMessageBox *>().size(), 1);
    }

    void downloadButtonOpensTheReleasePage()
    {
        UpdateServer server;
        publish(server, newer);
        setLastCheck(QDateTime::currentDateTimeUtc());
        Settings settings;
        Updater updater(configFor(server), settings, &window);
        // The handler is called by name, which is why openUrl() is a slot. It applies to the whole
        // process and points at this object, so it is taken out again below.
        QDesktopServices::setUrlHandler("https", this, "openUrl");

        updater.checkForUpdates();
        QTRY_VERIFY(dialog());
        const QList<QAbstractButton *> buttons = dialog()->buttons();
        const auto download = std::find_if(buttons.begin(), buttons.end(), [](QAbstractButton *button) {
            return button->text() == "Open Download Page";
        });
        // Checked before the iterator is used, as the end of the list has no button to click.
        QVERIFY(download != buttons.end());
        (*download)->click();
        QDesktopServices::unsetUrlHandler("https");
        // No event loop runs between the click and this line, so the address must have been handed
        // over by the time click() returns.
        QCOMPARE(opened, QUrl("https://tolvane.app/download/"));
    }

    // Silent unless there is something new; at most once a day, counting the
    // user's checks too.
    void backgroundCheck_data()
    {
        QTest::addColumn<std::optional<int>>("hoursSinceLastCheck"); // none: never checked
        QTest::addColumn<QString>("published");
        QTest::addColumn<bool>("checks");
        QTest::addColumn<bool>("shows");
        QTest::newRow("never checked, newer version") << std::optional<int>() << newer << true << true;
        QTest::newRow("checked a day ago, newer version") << std::optional(25) << newer << true << true;
        QTest::newRow("never checked, up to date") << std::optional<int>() << running.toString() << true << false;
        QTest::newRow("checked an hour ago") << std::optional(1) << newer << false << false;
        // A time ahead of now, as after a clock was set back, must not block checks until it is
        // reached.
        QTest::newRow("last check in the future") << std::optional(-5) << newer << true << true;
    }

    void backgroundCheck()
    {
        QFETCH(std::optional<int>, hoursSinceLastCheck);
        QFETCH(QString, published);
        QFETCH(bool, checks);
        QFETCH(bool, shows);
        UpdateServer server;
        publish(server, published);
        // Positive hours lie in the past: 25 gives 90000 seconds ago, just over a day, while -5
        // gives 18000 seconds ahead.
        if (hoursSinceLastCheck)
            setLastCheck(QDateTime::currentDateTimeUtc().addSecs(-3600 * *hoursSinceLastCheck));
        // One second early because the stored time loses its fraction. A check at 12:00:00.7 is
        // stored as 12:00:00, which would be before a start of 12:00:00.5 but is after 11:59:59.5.
        const QDateTime start = QDateTime::currentDateTimeUtc().addSecs(-1);
        Settings settings;

        // Nothing calls checkForUpdates() here, so whatever is requested or shown comes from the
        // Updater itself.
        Updater updater(configFor(server), settings, &window);
        // One request for the feed and one for its signature, even when the version turns out not
        // to be newer.
        if (checks)
            QTRY_COMPARE(server.requests(), 2);
        if (shows)
            QTRY_VERIFY(dialog());
        // Leaves time for a third request or an unwanted box, which the next two lines would then
        // catch.
        QTest::qWait(300);
        QCOMPARE(server.requests(), checks ? 2 : 0);
        QCOMPARE(bool(dialog()), shows);
        // In the rows that were never checked, init() has removed the file, so this text exists
        // only if the Updater wrote it.
        const QDateTime lastCheck = QDateTime::fromString(*settings.text("lastUpdateCheck"), Qt::ISODate);
        QCOMPARE(lastCheck >= start, checks);
    }
};

// QApplication is needed for the widgets, and has to exist before the test object with its QWidget
// member.
TOLVANE_TEST_MAIN_WITH(UpdaterTest, QApplication)
#include "tst_Updater.moc"
