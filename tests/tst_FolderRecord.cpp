/*
 * Checks that taking a folder's record names the attributes a zip can't carry and the items that
 * can't be read. Each row gets a fresh sidecar from init, changes it by a command line or a mode,
 * and compares the message of the Zipper::Failure that FolderRecord::take throws with the expected
 * one, or "none" when nothing is thrown. The attribute rows then take the record again with its
 * third argument true, which must succeed and count what is dropped. The permission rows take it
 * through Unprivileged, because root reads files whatever their mode.
 */
#include "Fixture.h"
#include "TestMain.h"
#include "Unprivileged.h"
#include "core/Failure.h"
#include "engine/FolderRecord.h"

#include <QProcess>

namespace {

namespace fs = std::filesystem;

// Runs a command line in folder: false when the tool failed, as where the
// volume keeps no attributes of that kind.
bool runIn(const fs::path &folder, const QStringList &command)
{
    QProcess tool;
    // The commands name their files relative to the folder, as in "Settings/s1.cos" or ".".
    tool.setWorkingDirectory(QString::fromStdString(folder.native()));
    tool.setProcessChannelMode(QProcess::ForwardedChannels);
    tool.start(command.first(), command.mid(1));
    // A tool that isn't installed never starts, so waitForFinished returns false and the row is
    // skipped just as for a refused attribute.
    return tool.waitForFinished() && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

} // namespace

// What a zip can't hold of a folder is found as its record is taken: the
// folder stays unless the person let it go, and then the record says how
// much went.
class FolderRecordTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    fs::path folder;

private slots:
    // QtTest calls this before each data row, so no row sees the attributes or modes another one
    // set.
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        folder = Fixture::makePreviewsAndSettings(fs::path(dir->path().toStdString()) / "Session");
    }

    void findsWhatAZipCantHold_data()
    {
        QTest::addColumn<QList<QStringList>>("commands"); // run in the folder
        QTest::addColumn<QString>("refusal"); // or "none"
        QTest::addColumn<int>("items"); // whose attributes go when they may
        const QString kept = " The folder was left in place.";
        QTest::newRow("tags") << QList<QStringList>{{"setfattr", "-n", "user.xdg.tags", "-v", "red", "Settings/s1.cos"}}
                              << "Settings/s1.cos has an extended attribute (user.xdg.tags) that a zip can't hold."
                                     + kept
                              << 1;
        // The folder itself counts: "." and Cache/p0.cop make 2 items, of which the message names
        // the first and sums up the rest as 1 other.
        QTest::newRow("a comment on the folder and a file")
            << QList<QStringList>{{"setfattr", "-n", "user.xdg.comment", "-v", "picked", "."},
                                  {"setfattr", "-n", "user.xdg.comment", "-v", "picked", "Cache/p0.cop"}}
            << "CaptureOne has an extended attribute (user.xdg.comment) that a zip can't hold. So does 1 other "
               "file or folder."
                   + kept
            << 2;
        QTest::newRow("ACL naming a user")
            << QList<QStringList>{{"setfacl", "-m", "u:nobody:rw", "Settings/s0.cos"}}
            << "Settings/s0.cos has an access control list (ACL) that a zip can't hold." + kept << 1;
        // The mode bits have no place for a default ACL, so even these three base entries are
        // refused, while an access ACL of the same form in the next row is not.
        QTest::newRow("default ACL on a subfolder")
            << QList<QStringList>{{"setfacl", "-d", "-m", "u::rwx,g::rx,o::rx", "Cache"}}
            << "Cache has an access control list (ACL) that a zip can't hold." + kept << 1;
        // The volume keeps no ACL that says no more than the mode.
        QTest::newRow("ACL mirroring the mode")
            << QList<QStringList>{{"setfacl", "-m", "u::rw,g::r,o::r", "Settings/s0.cos"}} << "none" << 0;
        // Removing the named user leaves the mask entry behind, so the file still has an ACL that
        // goes beyond its mode.
        QTest::newRow("ACL left with a mask")
            << QList<QStringList>{{"setfacl", "-m", "u:nobody:r", "Settings/s0.cos"},
                                  {"setfacl", "-x", "u:nobody", "Settings/s0.cos"}}
            << "Settings/s0.cos has an access control list (ACL) that a zip can't hold." + kept << 1;
        // Setting a security attribute takes privileges, so an ordinary user skips this row; where
        // it can be set, it is neither refused nor counted.
        QTest::newRow("security label") << QList<QStringList>{{"setfattr", "-n", "security.tolvane", "-v", "label",
                                                               "Settings/s2.cos"}}
                                        << "none" << 0;
    }
    void findsWhatAZipCantHold()
    {
        QFETCH(QList<QStringList>, commands);
        QFETCH(QString, refusal);
        QFETCH(int, items);
        for (const QStringList &command : commands)
            if (!runIn(folder, command))
                QSKIP(qPrintable("this volume or user can't: " + command.join(' ')));

        QString refused = "none";
        try {
            FolderRecord::take(folder, {});
        } catch (const Zipper::Failure &failure) {
            refused = QString::fromStdString(failure.message);
        }
        QCOMPARE(refused, refusal);

        // An exception here would fail the row, so this also shows that the same attributes no
        // longer stop the record.
        const FolderRecord record = FolderRecord::take(folder, {}, true);
        QCOMPARE(record.unkept().items, std::uint64_t(items));
        QCOMPARE(record.size(), std::size_t(6)); // every file recorded all the same
    }

    // What the zip tool would leave out, and fail on only at the end, is
    // named before it runs, with the system's reason.
    void namesWhatCantBeRead_data()
    {
        QTest::addColumn<QString>("item"); // in the folder
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("a file") << "Settings/s1.cos" << 0000 << "Couldn't read Settings/s1.cos: Permission denied";
        QTest::newRow("a file only writable")
            << "Cache/p2.cop" << 0200 << "Couldn't read Cache/p2.cop: Permission denied";
        QTest::newRow("a subfolder") << "Settings" << 0000
                                     << "Couldn't read Settings to check the zip against it: Permission denied";
        // Search permission alone opens a name that is already known but doesn't list the names,
        // so the walk of Cache fails.
        QTest::newRow("a subfolder only searchable")
            << "Cache" << 0111 << "Couldn't read Cache to check the zip against it: Permission denied";
        QTest::newRow("the folder itself")
            << "" << 0000 << "Couldn't read CaptureOne to check the zip against it: Permission denied";
        // For the owner the system looks at the owner's bits alone, so the read bits for group and
        // others in 0044 don't help.
        QTest::newRow("a file readable by all but its owner")
            << "Settings/s0.cos" << 0044 << "Couldn't read Settings/s0.cos: Permission denied";
        QTest::newRow("a file its owner alone reads") << "Settings/s0.cos" << 0400 << "none";
    }
    void namesWhatCantBeRead()
    {
        QFETCH(QString, item);
        QFETCH(int, mode);
        QFETCH(QString, refusal);
        Unprivileged::handOver(folder.parent_path());
        fs::permissions(folder / item.toStdString(), fs::perms(mode));

        // The failure leaves the callback as text, so the comparison takes place in the test
        // itself.
        const std::string result = Unprivileged::run([&] {
            try {
                FolderRecord::take(folder, {});
                return std::string("none");
            } catch (const Zipper::Failure &failure) {
                return failure.message;
            }
        });
        QCOMPARE(QString::fromStdString(result), refusal);
    }
};

TOLVANE_TEST_MAIN(FolderRecordTest)
#include "tst_FolderRecord.moc"
