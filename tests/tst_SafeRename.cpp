/*
 * Checks what renameWithoutReplacing does on volumes where the kernel's own flag is refused. Each
 * row mounts a scratch volume, makes sure by a trial rename that the flag fails there, and then
 * renames a file or folder to a free or a taken name. A move must carry the content along; a
 * failure must set errno and leave both names as they were. Where the volume can't be mounted or
 * takes the flag, the row is skipped.
 */
#include "Fixture.h"
#include "ScratchVolume.h"
#include "TestMain.h"
#include "engine/SafeRename.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <stdio.h>

namespace {

namespace fs = std::filesystem;
using Fixture::readFile;
using Fixture::writeFile;

} // namespace

// Volumes that refuse RENAME_NOREPLACE (FUSE mounts such as bindfs,
// unionfs-fuse, sshfs and smbnetfs; exFAT through FUSE): a rename still
// never replaces, and a file that can take its new name no safe way stays
// where it is.
class SafeRenameTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;

private slots:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
    }

    void withoutTheFlag_data()
    {
        QTest::addColumn<ScratchVolume::Kind>("kind");
        QTest::addColumn<bool>("folder"); // what is renamed; else a file
        QTest::addColumn<bool>("taken"); // a file is at the new name already
        QTest::addColumn<QString>("outcome"); // "moved", or the error
        for (const auto &[name, kind] :
             {std::pair("bindfs", ScratchVolume::Kind::bindfs), std::pair("unionfs-fuse", ScratchVolume::Kind::unionfs),
              std::pair("exFAT", ScratchVolume::Kind::exfat)}) {
            // The errors are strerror() texts: EPERM for a file on exFAT, EEXIST for a taken name.
            QTest::addRow("%s, a file to a free name", name)
                << kind << false << false << (kind == ScratchVolume::Kind::exfat ? "Operation not permitted" : "moved");
            QTest::addRow("%s, a file onto a file", name) << kind << false << true << "File exists";
            QTest::addRow("%s, a folder to a free name", name) << kind << true << false << "moved";
            QTest::addRow("%s, a folder onto a file", name) << kind << true << true << "File exists";
        }
    }
    void withoutTheFlag()
    {
        QFETCH(ScratchVolume::Kind, kind);
        QFETCH(bool, folder);
        QFETCH(bool, taken);
        QFETCH(QString, outcome);
        const fs::path volume = fs::path(dir->path().toStdString()) / "volume";
        const ScratchVolume mount(volume, kind);
        if (!mount.mounted())
            QSKIP("this volume can't be mounted here (needs root, FUSE and a loop device)");
        fs::create_directory(volume / "probe");
        // A success, or an error other than EINVAL, means the case under test does not arise here.
        // errno is read only when the call has failed.
        if (::renameat2(AT_FDCWD, (volume / "probe").c_str(), AT_FDCWD, (volume / "probed").c_str(), RENAME_NOREPLACE)
                == 0
            || errno != EINVAL)
            QSKIP("this volume takes RENAME_NOREPLACE here");

        const fs::path from = volume / "from";
        const fs::path to = volume / "to";
        // A folder row holds a file, so that its content can show whether the folder moved whole.
        writeFile(folder ? from / "inside" : from, "ours");
        if (taken)
            writeFile(to, "theirs");

        const bool renamed = renameWithoutReplacing(from, to);
        // The reason for a failure is in errno, so no other call may come between the rename and
        // this line.
        QCOMPARE(renamed ? QString("moved") : QString::fromUtf8(std::strerror(errno)), outcome);
        if (renamed) {
            QCOMPARE(readFile(folder ? to / "inside" : to), "ours");
            QVERIFY(!fs::exists(from));
        } else {
            QCOMPARE(readFile(folder ? from / "inside" : from), "ours");
            QCOMPARE(fs::exists(to), taken);
            // A taken name must still hold the other file's text.
            QCOMPARE(readFile(to), taken ? "theirs" : "");
        }
    }
};

TOLVANE_TEST_MAIN(SafeRenameTest)
#include "tst_SafeRename.moc"
