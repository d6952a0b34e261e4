/*
 * Runs Leftovers::removeStale against real files and checks which remains of interrupted runs it
 * deletes, keeps or puts back. Each test builds a sidecar under session, places one leftover
 * beside it, passes a SidecarItem for the folder or the zip, then compares the returned list with
 * what is on disk. The first test varies name, kind of entry and owner. The other two start from a
 * folder already renamed to its removal name, where the zip beside it decides; there the zip is
 * made before the folder is altered or renamed, so that it holds the original state.
 */
#include "Fixture.h"
#include "ScratchVolume.h"
#include "TestMain.h"
#include "engine/Leftovers.h"

#include <QProcess>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Fixture::writeFile;

// The rows below rely on this text having upper-case letters, an F and dashes: without them
// toLower() or replace() would return a valid name and the negative rows would test nothing.
const std::string uuid = "0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0";

} // namespace

// Only what is certainly an interrupted run's goes: exactly our names with a
// valid UUID, nothing of anyone else's.
class LeftoversTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    // Parent folder in which the CaptureOne folder, CaptureOne.zip and the leftovers lie side by
    // side. Only the path is set in init(); the tests fill it.
    fs::path session;

private slots:
    // Qt Test calls this before each data row as well as each test, so no row sees files of the
    // one before. Replacing the pointer destroys the previous QTemporaryDir, which deletes its
    // tree.
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        session = fs::path(dir->path().toStdString()) / "Session";
    }

    // Each row pairs a name with what stands under it, as a valid name on the wrong kind of entry
    // must be kept too. The "what" text is a small code that removeStale() turns into files.
    void removeStale_data()
    {
        QTest::addColumn<bool>("zipItem"); // the item is the CaptureOne.zip, not the folder
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("what");
        QTest::addColumn<bool>("removed");
        const QByteArray zipTemporary = QByteArray::fromStdString(".CaptureOne-zip-" + uuid + ".zip");
        const QByteArray unzipTemporary = QByteArray::fromStdString(".CaptureOne-unzip-" + uuid);
        // Same stem as the temporary zip but without ".zip": this name is valid for a folder only,
        // the other for a file only, and rows below swap the two.
        const QByteArray workFolder = QByteArray::fromStdString(".CaptureOne-zip-" + uuid);

        QTest::newRow("our temporary zip") << false << zipTemporary << "bytes" << true;
        QTest::newRow("our temporary zip, beside a zip") << true << zipTemporary << "bytes" << true;
        QTest::newRow("our extraction folder") << true << unzipTemporary << "extraction" << true;
        QTest::newRow("our extraction folder, beside a folder") << false << unzipTemporary << "extraction" << true;
        const auto withUuid = [](const QByteArray &text) { return ".CaptureOne-zip-" + text + ".zip"; };
        const QByteArray id = QByteArray::fromStdString(uuid);
        QTest::newRow("lower-case UUID") << false << withUuid(id.toLower()) << "bytes" << false;
        // A UUID is 36 characters with its dashes, so left(35) drops just the last digit.
        QTest::newRow("UUID a digit short") << false << withUuid(id.left(35)) << "bytes" << false;
        // Putting 'A' for each dash keeps the length at 36 and all characters hexadecimal, so only
        // a check of the dash positions can refuse this name.
        QTest::newRow("UUID without its dashes")
            << false << withUuid(QByteArray(id).replace('-', 'A')) << "bytes" << false;
        QTest::newRow("not hexadecimal") << false << withUuid(QByteArray(id).replace('F', 'G')) << "bytes" << false;
        QTest::newRow("another folder's name")
            << false << QByteArray(zipTemporary).replace("CaptureOne", "Session") << "bytes" << false;
        QTest::newRow("something after the name") << false << zipTemporary + ".bak"
                                                  << "bytes" << false;
        // mid(1) cuts the leading dot and leaves the rest of the name valid.
        QTest::newRow("not hidden") << false << zipTemporary.mid(1) << "bytes" << false;
        QTest::newRow("temporary zip name on a folder") << false << zipTemporary << "extraction" << false;
        QTest::newRow("extraction name on a file") << false << unzipTemporary << "bytes" << false;
        QTest::newRow("extraction name on a link") << false << unzipTemporary << "link" << false;
        QTest::newRow("someone else's temporary zip") << false << zipTemporary << "bytes of nobody" << false;

        QTest::newRow("our work folder") << false << workFolder << "work" << true;
        QTest::newRow("our work folder, beside a zip") << true << workFolder << "work" << true;
        QTest::newRow("work folder name on a file") << false << workFolder << "bytes" << false;

        // zip's scratch files lie in our work folder: one beside is a user's
        // file, even one that holds a zip of the folder.
        QTest::newRow("a user's zipsaved") << false << QByteArray("zipsaved") << "zip of CaptureOne" << false;
        QTest::newRow("scratch name, empty") << false << QByteArray("ziAb12Cd") << "" << false;
    }
    void removeStale()
    {
        QFETCH(bool, zipItem);
        QFETCH(QByteArray, name);
        QFETCH(QString, what);
        QFETCH(bool, removed);
        const fs::path folder = Fixture::makeSidecar(session);
        const fs::path leftover = session / name.toStdString();
        // Builds the leftover that the row asks for. The branch order matters little to the exact
        // codes, but "bytes of nobody" matches none of them and falls through to the plain file,
        // with its owner changed afterwards.
        if (what.startsWith("zip of ")) {
            // What zip writes first into its scratch file: the folder's entry.
            const fs::path other = session / "zipped";
            Fixture::makeSidecar(other);
            // mid(7) skips "zip of ", so "zip of CaptureOne" gives "CaptureOne" and the rename is
            // onto itself, which changes nothing. Another name in a row would be zipped under that
            // name.
            fs::rename(other / "CaptureOne", other / what.mid(7).toStdString());
            QProcess zip;
            // Running zip inside the folder makes the entries relative, starting with the folder's
            // own name instead of a path from the root.
            zip.setWorkingDirectory(QString::fromStdString(other.native()));
            zip.start("/usr/bin/zip", {"-q", "-r", "-y", "out.zip", what.mid(7)});
            QVERIFY(zip.waitForFinished() && zip.exitCode() == 0);
            fs::rename(other / "out.zip", leftover);
            fs::remove_all(other);
        } else if (what == "extraction") {
            Fixture::makeSidecar(leftover);
            // Deleting a file needs write permission on its folder, so for an ordinary user this
            // extraction can go only if the removal first makes Cache writable again.
            fs::permissions(leftover / "CaptureOne/Cache", fs::perms::owner_read | fs::perms::owner_exec);
        } else if (what == "work") {
            writeFile(leftover / "ziAb12Cd", "what zip was writing");
            writeFile(leftover / "CaptureOne.zip", "");
        } else if (what == "link") {
            // The link points at the live sidecar: a removal that followed it would take the
            // user's folder, which the last check of this test would show.
            fs::create_directory_symlink(folder, leftover);
        } else {
            writeFile(leftover, what.isEmpty() || what == "nobody's" ? "" : "some bytes");
        }
        if (what.contains("nobody"))
            QVERIFY(::lchown(leftover.c_str(), 65534, 65534) == 0);
        SidecarItem item;
        item.kind = zipItem ? SidecarItem::Kind::archive : SidecarItem::Kind::folder;
        item.path = zipItem ? session / "CaptureOne.zip" : folder;
        if (zipItem)
            writeFile(item.path, "the zip");

        const std::vector<Leftovers::Leftover> found = Leftovers::removeStale(item);

        // The bool becomes 0 or 1: a leftover that is kept must not be reported either.
        QCOMPARE(found.size(), std::size_t(removed));
        if (removed)
            QCOMPARE(found[0].name, name.toStdString());
        // An empty fate means that the leftover went and there is nothing to tell the user.
        if (removed)
            QVERIFY(!found[0].fate);
        // symlink_status looks at the entry itself, so in the link row it is the link that must
        // still be there, not its target.
        QCOMPARE(fs::exists(fs::symlink_status(leftover)), !removed);
        QVERIFY(fs::exists(folder / "Cache/f0.cot"));
    }

    // A folder caught between leaving its path and its removal goes only
    // when the zip beside holds every file of it, contents compared; else it
    // goes back, or into sight. Zip runs settle it as unzip runs do, the
    // folder's item standing for it when nothing is at its path.
    void folderCaughtOnItsWayOut_data()
    {
        QTest::addColumn<QString>("change"); // what befell it after zipping
        QTest::addColumn<bool>("pathTaken"); // a new CaptureOne folder stands at its path
        QTest::addColumn<bool>("zipItem"); // settled by the zip's item, else the folder's
        QTest::addColumn<QString>("fate");
        QTest::addColumn<QString>("backAt");
        const QString leftInPlace = "The folder was left in place.";
        QTest::newRow("held by the zip") << "" << false << true << ""
                                         << "";
        QTest::newRow("held, in a zip run") << "" << false << false << ""
                                            << "";
        // The comparison runs one way: each file still in the folder must be in the zip, while
        // files that the zip has and the folder has lost are no obstacle.
        QTest::newRow("held, half removed") << "half removed" << false << false << ""
                                            << "";
        QTest::newRow("held, a new folder at its path") << "" << true << true << ""
                                                        << "";
        QTest::newRow("a file the zip lacks") << "added" << false << true << "1 file isn't in the zip (e.g. Cache/saved "
                                                                             "late.cot). " + leftInPlace
                                              << "CaptureOne";
        QTest::newRow("rewritten at its size and time")
            << "rewritten" << false << false
            << "The folder changed after zipping: 1 file differs from the zip (e.g. Cache/f0.cot). " + leftInPlace
            << "CaptureOne";
        QTest::newRow("a file the zip lacks, a new folder at its path")
            << "added" << true << true
            << "1 file isn't in the zip (e.g. Cache/saved late.cot). The folder was kept as CaptureOne (not removed), "
               "as a new CaptureOne folder took its place."
            << "CaptureOne (not removed)";
        // No file would be lost here, yet folders count as content too, so an empty one missing
        // from the zip is enough to keep the whole.
        QTest::newRow("an empty folder the zip lacks") << "empty folder" << false << false
            << "1 folder isn't in the zip (e.g. Cache/New). " + leftInPlace << "CaptureOne";
        // Another user of a shared folder names a folder of ours so and puts
        // a zip of theirs beside it, which they may take away again.
        QTest::newRow("the zip beside is another user's")
            << "zip of nobody's" << false << true << "CaptureOne.zip belongs to another user. " + leftInPlace
            << "CaptureOne";
    }
    void folderCaughtOnItsWayOut()
    {
        QFETCH(QString, change);
        QFETCH(bool, pathTaken);
        QFETCH(bool, zipItem);
        QFETCH(QString, fate);
        QFETCH(QString, backAt);
        const fs::path folder = Fixture::makeSidecar(session);
        QCOMPARE(Fixture::zipSidecar(session), std::string());
        if (change == "added")
            writeFile(folder / "Cache/saved late.cot", "only here");
        if (change == "rewritten") {
            const fs::path file = folder / "Cache/f0.cot";
            std::string bytes = Fixture::readFile(file);
            // Flipping one bit of the first byte leaves the size as it was, and the time is kept
            // as well, so only reading the contents reveals the change.
            bytes[0] ^= 1;
            Fixture::rewriteKeepingTime(file, bytes);
        }
        if (change == "half removed")
            fs::remove(folder / "Cache/f1.cot");
        if (change == "empty folder")
            fs::create_directory(folder / "Cache/New");
        if (change == "zip of nobody's") {
            if (::geteuid() != 0)
                QSKIP("gives a file to another user, which needs root");
            QVERIFY(::chown((session / "CaptureOne.zip").c_str(), 65534, 65534) == 0);
        }
        const std::string name = ".CaptureOne-remove-" + uuid;
        // Recreates the moment between the rename and the removal. It has to follow the changes
        // above, which use the old path, and precede the new folder below, which would otherwise
        // be moved along.
        fs::rename(folder, session / name);
        if (pathTaken)
            writeFile(folder / "new.cos", "saved to the old path");
        SidecarItem item;
        item.kind = zipItem ? SidecarItem::Kind::archive : SidecarItem::Kind::folder;
        item.path = zipItem ? session / "CaptureOne.zip" : folder;

        const std::vector<Leftovers::Leftover> found = Leftovers::removeStale(item);

        QCOMPARE(found.size(), std::size_t(1));
        QCOMPARE(found[0].name, name);
        QVERIFY(found[0].outgoing);
        // Whether the folder was deleted or put back, the matter is settled and no removal remains
        // to be retried.
        QVERIFY(!found[0].removalLeft);
        // A missing fate becomes a null QString, which compares equal to the "" in the rows where
        // the folder simply goes.
        QCOMPARE(found[0].fate ? QString::fromStdString(found[0].fate->english()) : QString(), fate);
        // Holds for each row: the hidden name is gone either by deletion or by the rename back
        // into sight.
        QVERIFY(!fs::exists(session / name));
        if (change == "added")
            QCOMPARE(Fixture::readFile(session / backAt.toStdString() / "Cache/saved late.cot"), "only here");
        if (!backAt.isEmpty()) // nothing of it went
            QVERIFY(fs::exists(session / backAt.toStdString() / "Cache/f0.cot"));
        // The new folder must come through untouched, neither overwritten by the returning one nor
        // taken for the remnant and removed.
        if (pathTaken)
            QCOMPARE(Fixture::readFile(folder / "new.cos"), "saved to the old path");
    }

    // What the zip holds but the system won't let go stays hidden, and says
    // so: the item's removal is still to do. Never back under its name.
    void remnantThatCannotGo()
    {
        if (::geteuid() != 0)
            QSKIP("makes a file immutable, which needs root");
        // The immutable flag needs a file system that supports it, which ext4 does and the one
        // under the temporary folder may not. The volume has to be there before makeSidecar()
        // writes into session.
        ScratchVolume volume(session, ScratchVolume::Kind::ext4, "8m");
        if (!volume.mounted())
            QSKIP("no loop device here");
        const fs::path folder = Fixture::makeSidecar(session);
        QCOMPARE(Fixture::zipSidecar(session), std::string());
        const std::string name = ".CaptureOne-remove-" + uuid;
        fs::rename(folder, session / name);
        // Only this file is blocked; f1.cot beside it stays removable, which shows below that one
        // failure doesn't stop the rest of the removal.
        const fs::path stuck = session / name / "Cache/f0.cot";
        QVERIFY(QProcess::execute("chattr", {"+i", QString::fromStdString(stuck.native())}) == 0);
        SidecarItem item;
        item.path = folder;

        const std::vector<Leftovers::Leftover> found = Leftovers::removeStale(item);
        // Cleared before the checks, since a failing one returns at once and would leave a file
        // that even root can't delete. The second removeStale() below needs it cleared as well.
        QProcess::execute("chattr", {"-i", QString::fromStdString(stuck.native())});

        QCOMPARE(found.size(), std::size_t(1));
        QVERIFY(found[0].removalLeft);
        QCOMPARE(QString::fromStdString(found[0].fate->english()),
                 QString::fromStdString("Couldn't remove Cache/f0.cot: Operation not permitted. CaptureOne.zip holds "
                                        "every file of the folder; what is left of it is hidden beside it as "
                                        + name + " and goes when the removal is tried again."));
        QVERIFY(fs::exists(stuck));
        QVERIFY(!fs::exists(folder));
        QVERIFY(!fs::exists(session / name / "Cache/f1.cot"));
        // With the flag gone, the same call finishes the job: what remained is still held by the
        // zip, so it is reported once more, now without a fate, and the hidden folder disappears.
        QVERIFY(Leftovers::removeStale(item).at(0).fate == std::nullopt);
        QVERIFY(!fs::exists(session / name));
    }
};

// The class with Q_OBJECT is defined in this .cpp, so moc's output for it has to be included here,
// after the definition it refers to.
TOLVANE_TEST_MAIN(LeftoversTest)
#include "tst_Leftovers.moc"
