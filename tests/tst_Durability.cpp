#include "Fixture.h"
#include "FuseView.h"
#include "Sandbox.h"
#include "ScratchVolume.h"
#include "TestMain.h"
#include "TreeSnapshot.h"

#include <QProcess>

namespace fs = std::filesystem;
using namespace Fixture;

namespace {

const QStringList sessions{"Day 1", "Day 2", "Day 3"};

// What a session's zip unzips to (through scratch); empty when it doesn't.
Snapshot unzipped(const fs::path &session, const fs::path &scratch)
{
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    QProcess unzip;
    unzip.start("/usr/bin/unzip", {"-qq", QFile::decodeName((session / "CaptureOne.zip").c_str()), "-d",
                                   QFile::decodeName(scratch.c_str())});
    if (!unzip.waitForFinished(120000) || unzip.exitStatus() != QProcess::NormalExit || unzip.exitCode() != 0)
        return {};
    return snapshot(scratch / "CaptureOne");
}

// What a session's sidecar holds: its folder where it has one, else its zip's.
Snapshot sidecarOf(const fs::path &session, const fs::path &scratch)
{
    if (fs::exists(fs::symlink_status(session / "CaptureOne")))
        return snapshot(session / "CaptureOne");
    return unzipped(session, scratch);
}

// Makes {session}/CaptureOne, zipped to CaptureOne.zip in its place for an
// unzip; returns what it holds.
Snapshot makeSource(const fs::path &session, const QString &command)
{
    const Snapshot made = snapshot(makePreviewsAndSettings(session));
    if (command == "unzip") {
        if (!zipSidecar(session).empty())
            return {};
        fs::remove_all(session / "CaptureOne");
    }
    return made;
}

} // namespace

class DurabilityTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(QFileInfo(qEnvironmentVariable("TOLVANE_CLI")).isExecutable(), "TOLVANE_CLI must name tolvane-cli");
    }

    // A power cut once the journal has committed a run with delete: each
    // session holds its zip or its folder, every byte of it, as the run
    // left it. Without writing out the result first, the journal holds the
    // source's removal while the zip or the restored files are still in
    // memory: they come back empty.
    void powerCut_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("zip") << "zip";
        QTest::newRow("unzip") << "unzip";
    }
    void powerCut()
    {
        QFETCH(QString, command);
        Sandbox sandbox;
        sandbox.program = qEnvironmentVariable("TOLVANE_CLI");
        const fs::path photos = sandbox.fsPath("Photos");
        ScratchVolume volume(photos, ScratchVolume::Kind::ext4, "64m");
        if (!volume.mounted())
            QSKIP("an ext4 image on a loop device needs root");

        std::map<QString, Snapshot> pristine;
        for (const QString &session : sessions) {
            pristine[session] = makeSource(photos / session.toStdString(), command);
            QVERIFY(!pristine[session].empty());
        }
        QCOMPARE(QProcess::execute("sync", {"-f", QFile::decodeName(photos.c_str())}), 0); // the start is on disk

        QVERIFY(sandbox.run({command, "--quiet", "--after", "delete", "Photos"}));
        // The scenario, not an assertion: the journal commits every second.
        QTest::qWait(3000);
        QVERIFY2(volume.cutPower(), "xfs_io (xfsprogs) shuts the volume down");

        for (const QString &session : sessions) {
            const fs::path folder = photos / session.toStdString();
            // The run's own steps were committed: what it removed is gone.
            QVERIFY2(!fs::exists(folder / (command == "zip" ? "CaptureOne" : "CaptureOne.zip")), qPrintable(session));
            const Snapshot found = sidecarOf(folder, sandbox.fsPath("unzipped"));
            if (found != pristine[session])
                QFAIL(qPrintable(session + ": " + (found.empty() ? "its zip doesn't unzip" : listing(found))));
        }
    }

    // A volume that refuses fsync (EINVAL, as some FUSE file systems answer)
    // is written out whole instead, and the run goes on; where fsync fails,
    // the source stays and the item says what couldn't be made sure.
    void refusedFsync_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("failure"); // none: the run succeeds
        QTest::newRow("zip, refused") << "zip"
                                      << "EINVAL"
                                      << "";
        QTest::newRow("unzip, refused") << "unzip"
                                        << "EINVAL"
                                        << "";
        QTest::newRow("zip, failing")
            << "zip"
            << "EIO"
            << "Couldn't make sure CaptureOne.zip is written to the drive: Input/output error. The folder was left in "
               "place.";
        QTest::newRow("unzip, failing")
            << "unzip"
            << "EIO"
            << "Couldn't make sure CaptureOne is written to the drive: Input/output error. The zip was left in place.";
    }
    void refusedFsync()
    {
        QFETCH(QString, command);
        QFETCH(QString, error);
        QFETCH(QString, failure);
        Sandbox sandbox;
        sandbox.program = qEnvironmentVariable("TOLVANE_CLI");
        const Snapshot pristine = makeSource(sandbox.fsPath("backing/Day 1"), command);
        QVERIFY(!pristine.empty());
        const FuseView volume("refusing_fsync.py", {sandbox.path("backing"), error}, sandbox.fsPath("Photos"));
        if (!volume.mounted())
            QSKIP("a FUSE mount needs root, /dev/fuse and python3-fusepy");

        QProcess cli;
        sandbox.start(cli, {command, "--after", "delete", "Photos"});
        QVERIFY(cli.waitForFinished(120000));
        const QString errors = QString::fromUtf8(cli.readAllStandardError());
        const fs::path session = sandbox.fsPath("Photos/Day 1");
        if (failure.isEmpty()) {
            QVERIFY2(cli.exitCode() == 0, qPrintable(errors));
            QVERIFY(!fs::exists(session / (command == "zip" ? "CaptureOne" : "CaptureOne.zip")));
            COMPARE_SNAPSHOTS(sidecarOf(session, sandbox.fsPath("unzipped")), pristine);
        } else {
            QCOMPARE(cli.exitCode(), 1);
            QVERIFY2(errors.contains(failure), qPrintable(errors));
            COMPARE_SNAPSHOTS(command == "zip" ? snapshot(session / "CaptureOne")
                                               : unzipped(session, sandbox.fsPath("unzipped")),
                              pristine);
        }
    }
};

TOLVANE_TEST_MAIN(DurabilityTest)
#include "tst_Durability.moc"
