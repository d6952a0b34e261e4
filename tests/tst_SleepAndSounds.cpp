#include "TestMain.h"
#include "platform/SleepInhibitor.h"
#include "platform/Sounds.h"

#include <QThread>

// Headless, as in CI: no system bus, no sound server, no sound card. Both
// stand-ins must then do nothing, quietly and without holding the caller up.
class SleepAndSoundsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Where a real system bus runs, the test still sees none, and never
        // takes a sleep lock on the machine it runs on.
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", QFile::encodeName("unix:path=" + QDir::tempPath() + "/no-system-bus"));
    }

    void inhibitorWithoutSystemBusIsInactive()
    {
        for (const char *reason : {"Zipping CaptureOne folders", "Unzipping CaptureOne folders"}) {
            const SleepInhibitor inhibitor(reason);
            QVERIFY(!inhibitor.active());
        }
    }

    void inhibitorsFollowEachOther()
    {
        auto first = std::make_unique<SleepInhibitor>("Zipping CaptureOne folders");
        first.reset();
        const SleepInhibitor second("Zipping CaptureOne folders");
        QVERIFY(!second.active());
    }

    void soundsWithoutSoundServerPlayNothing()
    {
        playSystemSound(SystemSound::glass);
        playSystemSound(SystemSound::basso);
        // From another thread too, at the same time as the first ones.
        QThread *other = QThread::create([] { playSystemSound(SystemSound::basso); });
        other->start();
        QVERIFY(other->wait(10'000));
        delete other;
        // The sounds play on threads of their own; give them time to fail here
        // rather than after the test.
        QTest::qWait(1000);
    }
};

TOLVANE_TEST_MAIN(SleepAndSoundsTest)
#include "tst_SleepAndSounds.moc"
