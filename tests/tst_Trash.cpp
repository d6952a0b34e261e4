/*
 * Tests moving files and folders to the Trash, and the removal of a zipped folder or an unzipped
 * zip that builds on it. The helpers read the trash directories directly, pairing each record
 * under info/ with its item under files/, so the results are checked on disk. Failures are turned
 * into text, which lets one comparison cover success, system errors and refusals, also when the
 * code ran as another user. Some tests mount a scratch volume and are skipped where that isn't
 * possible. Items live in a fresh temporary directory per test, while the home trash is shared by
 * all tests and emptied at the end.
 */
#include "Fixture.h"
#include "ScratchVolume.h"
#include "TestMain.h"
#include "Unprivileged.h"
#include "core/AfterAction.h"
#include "core/Failure.h"
#include "core/SystemError.h"
#include "engine/FolderRecord.h"
#include "engine/SourceRemoval.h"
#include "platform/Settings.h"
#include "platform/SystemServices.h"
#include "platform/Trash.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace Fixture;

namespace {

fs::path pathOf(const QTemporaryDir &dir) { return fs::path(dir.path().toStdString()); }

// XDG_DATA_HOME must be set before this is called: unset, it would give the relative path "Trash",
// and cleanupTestCase() removes whatever this names.
fs::path homeTrash() { return fs::path(qgetenv("XDG_DATA_HOME").toStdString()) / "Trash"; }

// Looks at the entry itself without following it, so a dangling link counts as something.
// fs::exists() would follow the link and report nothing there.
bool somethingAt(const fs::path &path) { return fs::symlink_status(path).type() != fs::file_type::not_found; }

// A folder with a hidden file and nested content.
void makeFolder(const fs::path &folder)
{
    // Makes four entries in all: .hidden, sub, sub/deeper and file.txt. deleteNeverFollowsLinks()
    // counts on that number.
    fs::create_directories(folder / "sub" / "deeper");
    writeFile(folder / ".hidden", "hidden");
    writeFile(folder / "sub" / "deeper" / "file.txt", "nested");
}

// Compares just the contents of the two files; entries added to the folder go unnoticed here.
bool folderIntact(const fs::path &folder)
{
    return readFile(folder / ".hidden") == "hidden" && readFile(folder / "sub" / "deeper" / "file.txt") == "nested";
}

// The file manager restores from Path, so it must be plain ASCII with every
// other byte (spaces, UTF-8, stray bytes) as %XX.
bool isPercentEncoded(const QByteArray &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%') {
            // A % needs two hex digits after it, so a text ending in "%4" is refused before
            // anything past its end is read. The uchar casts matter because the ctype functions
            // are undefined for negative char values.
            if (i + 2 >= text.size() || !isxdigit(uchar(text[i + 1])) || !isxdigit(uchar(text[i + 2])))
                return false;
            // Steps over the two digits; the loop's own ++i then passes the last of the three
            // characters.
            i += 2;
        } else if (!isalnum(uchar(c)) && !strchr("-._~/", c)) {
            return false;
        }
    }
    return true;
}

// One item in a trash, put together from its .trashinfo record. The item's path is derived from
// the record's name, so the tests still have to read it to know that it is there.
struct Trashed {
    fs::path item; // under files/
    QByteArray path; // Path as written
    QByteArray deletionDate;
};

// What the trash at `trash` holds for `original`, the Path as it decodes
// (absolute in the home trash, relative to the volume's top in a volume trash).
std::vector<Trashed> trashedFrom(const fs::path &trash, const std::string &original)
{
    std::vector<Trashed> found;
    // A trash that was never used has no info directory, and iterating over a missing one would
    // throw.
    if (!fs::is_directory(trash / "info"))
        return found;
    for (const auto &entry : fs::directory_iterator(trash / "info")) {
        const std::string name = entry.path().filename().native();
        const std::string suffix = ".trashinfo";
        // Skips names without the suffix, and also a bare ".trashinfo", which would leave no item
        // name.
        if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        // The record's name minus its suffix names the item: info/CaptureOne.zip.trashinfo belongs
        // to files/CaptureOne.zip.
        Trashed trashed{trash / "files" / name.substr(0, name.size() - suffix.size()), {}, {}};
        for (const QByteArray &line : QByteArray::fromStdString(readFile(entry.path())).split('\n')) {
            if (line.startsWith("Path="))
                trashed.path = line.mid(5);
            else if (line.startsWith("DeletionDate="))
                trashed.deletionDate = line.mid(13);
        }
        // Matches on the decoded path, not on the name under files/, since two items of the same
        // name can't share one there. The comparison is of raw bytes, so names that aren't UTF-8
        // match too.
        if (QByteArray::fromPercentEncoding(trashed.path).toStdString() == original)
            found.push_back(trashed);
    }
    return found;
}

std::vector<Trashed> inHomeTrash(const fs::path &original) { return trashedFrom(homeTrash(), original.native()); }

// "no error", the errno and text of a SystemError, or a Failure's message.
std::string failureOf(const std::function<void()> &fn)
{
    // Other exceptions pass through. The result is a plain string so that Unprivileged::run() can
    // hand it back to the test.
    try {
        fn();
        return "no error";
    } catch (const SystemError &error) {
        return std::to_string(error.code().value()) + " " + error.what();
    } catch (const Zipper::Failure &failure) {
        return failure.message;
    }
}

} // namespace

class TrashTest : public QObject {
    Q_OBJECT

    Settings settings;
    // Must stay below settings: members are initialised in the order they are declared, and this
    // one is built from it.
    SystemServices platform{settings};

    // The real Trash for trash, none for delete.
    SetAside into(AfterAction after)
    {
        if (after != AfterAction::trash)
            return {};
        // The function keeps a pointer to this test object and uses its platform, so it must not
        // outlive the object.
        return [this](const fs::path &path) { platform.moveToTrash(path); };
    }

private slots:
    // QTemporaryDir cannot remove names that are not UTF-8, and the trash holds one.
    void cleanupTestCase() { fs::remove_all(homeTrash()); }

    // Names are byte arrays because a QString can't hold the stray \xFF byte. One row has é both
    // as a single character and as e with a combining accent; the two must not be merged into one
    // form.
    void movesToHomeTrash_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<bool>("folder");
        QTest::newRow("file") << QByteArray("notes.txt") << false;
        QTest::newRow("folder") << QByteArray("CaptureOne") << true;
        QTest::newRow("spaces and accents") << QByteArray("Caf\xC3\xA9 and Cafe\xCC\x81 shots") << true;
        QTest::newRow("invalid UTF-8") << QByteArray("bad \xFF byte.zip") << false;
    }
    void movesToHomeTrash()
    {
        QFETCH(QByteArray, name);
        QFETCH(bool, folder);
        QTemporaryDir dir;
        const fs::path item = pathOf(dir) / name.toStdString();
        if (folder)
            makeFolder(item);
        else
            writeFile(item, "content");

        Trash::moveToTrash(item);

        QVERIFY(!somethingAt(item));
        const auto trashed = inHomeTrash(item);
        // The temporary directory's name is part of the path, so items trashed by other rows can't
        // be counted here.
        QCOMPARE(trashed.size(), size_t(1));
        QVERIFY(folder ? folderIntact(trashed[0].item) : readFile(trashed[0].item) == "content");
        QVERIFY2(isPercentEncoded(trashed[0].path), trashed[0].path.constData());
        QVERIFY(QDateTime::fromString(QString::fromLatin1(trashed[0].deletionDate), Qt::ISODate).isValid());
    }

    // The second file takes the path the first one left, so both records carry the same Path and
    // only the contents tell them apart.
    void sameNameTwiceKeepsBoth()
    {
        QTemporaryDir dir;
        const fs::path item = pathOf(dir) / "CaptureOne.zip";
        writeFile(item, "first");
        Trash::moveToTrash(item);
        writeFile(item, "second");
        Trash::moveToTrash(item);

        const auto trashed = inHomeTrash(item);
        QCOMPARE(trashed.size(), size_t(2));
        // A set, because the directory is read in no fixed order. Had the second item replaced the
        // first, it would not hold both texts.
        const std::set<std::string> contents{readFile(trashed[0].item), readFile(trashed[1].item)};
        QCOMPARE(contents, (std::set<std::string>{"first", "second"}));
    }

    // GIO counts tmpfs as a system mount and keeps no trash on it.
    void tmpfsHasNoTrash()
    {
        QTemporaryDir dir;
        const fs::path volume = pathOf(dir) / "volume";
        const ScratchVolume mounted(volume);
        if (!mounted.mounted())
            QSKIP("Cannot mount a tmpfs here (needs root)");
        const fs::path item = volume / "CaptureOne";
        makeFolder(item);

        std::string message;
        try {
            Trash::moveToTrash(item);
            // Reached only if nothing was thrown. The refusal must be a SystemError with ENOTSUP,
            // and the checks below make sure the folder was not touched on the way.
            QFAIL("moved to the Trash from a tmpfs");
        } catch (const SystemError &error) {
            QCOMPARE(error.code().value(), ENOTSUP);
            message = error.what();
        }
        qInfo("GIO on a tmpfs: %s", message.c_str());
        QVERIFY(!message.empty());
        QVERIFY(folderIntact(item));
        // Mounting needs root, so a trash for this user would carry the uid 0 in its name.
        QVERIFY(!somethingAt(volume / ".Trash-0"));
        QVERIFY(inHomeTrash(item).empty());
    }

    void otherVolumeUsesItsOwnTrash()
    {
        QTemporaryDir dir;
        const fs::path volume = pathOf(dir) / "volume";
        const ScratchVolume mounted(volume, ScratchVolume::Kind::ext4);
        if (!mounted.mounted())
            QSKIP("Cannot mount an ext4 image here (needs root and loop devices)");
        const fs::path item = volume / "Shoot 1" / "CaptureOne";
        makeFolder(item);

        Trash::moveToTrash(item);

        QVERIFY(!somethingAt(item));
        // A volume's own trash is named after the user's id, and its Path is relative to the
        // volume's top: "Shoot 1/CaptureOne", with the space percent-encoded in the file.
        const auto trashed = trashedFrom(volume / (".Trash-" + std::to_string(::geteuid())), "Shoot 1/CaptureOne");
        QCOMPARE(trashed.size(), size_t(1));
        QVERIFY(folderIntact(trashed[0].item));
        QVERIFY2(isPercentEncoded(trashed[0].path), trashed[0].path.constData());
        // The item must not have been copied to the home trash on the other file system.
        QVERIFY(inHomeTrash(item).empty());
    }

    // A volume whose top the user cannot write to has no place for their trash.
    void volumeWithoutRoomForATrashRefuses()
    {
        QTemporaryDir dir;
        const fs::path volume = pathOf(dir) / "volume";
        const ScratchVolume mounted(volume, ScratchVolume::Kind::ext4);
        if (!mounted.mounted())
            QSKIP("Cannot mount an ext4 image here (needs root and loop devices)");
        const fs::path item = volume / "CaptureOne.zip";
        writeFile(item, "zip");
        // Only the zip is given to the user. The volume's top stays closed to them, so there is
        // nowhere to create a trash directory.
        Unprivileged::handOver(item);

        const std::string result = Unprivileged::run([&] { return failureOf([&] { Trash::moveToTrash(item); }); });

        // Only the start is compared, as the rest of the text comes from the system. The space
        // after the number keeps a longer number with the same first digits from matching.
        QVERIFY2(result.rfind(std::to_string(ENOTSUP) + " ", 0) == 0, result.c_str());
        QCOMPARE(readFile(item), std::string("zip"));
        QVERIFY(!somethingAt(volume / (".Trash-" + std::to_string(Unprivileged::uid()))));
    }

    // A restored zip goes as the after-action says, and only as vetted.
    void removeZip_data()
    {
        // Six rows: both ways of removing, each with the zip left alone, gone, or replaced by
        // another file.
        QTest::addColumn<AfterAction>("after");
        QTest::addColumn<QString>("change");
        for (AfterAction after : {AfterAction::delete_, AfterAction::trash})
            for (const char *change : {"none", "missing", "swapped"})
                QTest::addRow("%s, %s", qPrintable(rawValue(after)), change) << after << QString(change);
    }
    void removeZip()
    {
        QFETCH(AfterAction, after);
        QFETCH(QString, change);
        QTemporaryDir dir;
        const fs::path zip = pathOf(dir) / "CaptureOne.zip";
        writeFile(zip, "the zip that was unzipped");
        // Taken while the original zip is still in place. The changes below happen between this
        // and the removal, as they could in real use.
        const FileIdentity vetted = *FileIdentity::of(zip);
        if (change == "missing") {
            fs::remove(zip);
        } else if (change == "swapped") {
            writeFile(pathOf(dir) / "other", "another zip");
            // The rename puts a different file at the same path, so the path alone no longer tells
            // which zip it is.
            fs::rename(pathOf(dir) / "other", zip);
        }

        // The leading :: is needed because this test function has the same name and would hide the
        // free function.
        const QString result = QString::fromStdString(failureOf([&] { ::removeZip(zip, vetted, into(after)); }));

        const bool swapped = change == "swapped";
        // A zip that is already gone is no error, as nothing is left to remove. Only a swapped one
        // is refused, and it stays where it is.
        QCOMPARE(result, swapped ? "CaptureOne.zip changed after it was unzipped, so it was kept." : "no error");
        QCOMPARE(somethingAt(zip), swapped);
        // The condition becomes 1 or 0: the Trash holds a record only when the zip was unchanged
        // and the action was trash.
        QCOMPARE(inHomeTrash(zip).size(), size_t(change == "none" && after == AfterAction::trash));
    }

    // A zipped folder goes into the real Trash in one rename and is checked
    // there; one that no longer matches comes back, with no record of it
    // left in the Trash.
    void folderCheckedInTheTrash_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("as zipped") << "";
        QTest::newRow("saved to after zipping") << "saved";
        QTest::newRow("zip swapped after its check") << "swapped";
        QTest::newRow("zip rewritten in place, its size and times put back") << "rewritten";
    }
    void folderCheckedInTheTrash()
    {
        QFETCH(QString, change);
        const bool changed = !change.isEmpty();
        QTemporaryDir dir;
        const fs::path source = pathOf(dir) / "CaptureOne";
        makeFolder(source);
        QCOMPARE(zipSidecar(pathOf(dir)), std::string());
        // The zip's identity and the folder's record are taken before any change, so they stand
        // for what was zipped and checked.
        const FileIdentity zip = *FileIdentity::of(pathOf(dir) / "CaptureOne.zip");
        const FolderRecord record = FolderRecord::take(source, {});
        // "nestED" is as long as "nested", so the file's size doesn't give the change away.
        if (change == "saved")
            writeFile(source / "sub/deeper/file.txt", "nestED");
        if (change == "swapped") { // the same contents, another zip
            // The first zip is kept under another name, so its inode can't be reused for the new
            // one and the two are sure to differ in identity.
            fs::rename(pathOf(dir) / "CaptureOne.zip", pathOf(dir) / "checked.zip");
            QCOMPARE(zipSidecar(pathOf(dir)), std::string());
        }
        if (change == "rewritten") { // one bit flipped in an entry's data
            std::string bytes = readFile(pathOf(dir) / "CaptureOne.zip");
            const size_t data = bytes.find("nested"); // stored: too short to deflate
            QVERIFY(data != std::string::npos);
            // Turns the e into a d, making "nested" read "ndsted". The length stays the same, so
            // with the times put back the zip looks untouched from outside.
            bytes[data + 1] ^= 1;
            rewriteKeepingTime(pathOf(dir) / "CaptureOne.zip", bytes);
        }

        // The folder leaves its place before it is compared, so the check runs on the copy in the
        // Trash, where a program saving to the old path no longer reaches it.
        const OutgoingFolder outgoing = takeFolder(source, into(AfterAction::trash));
        const QString result =
            QString::fromStdString(failureOf([&] { outgoing.check(pathOf(dir) / "CaptureOne.zip", zip, record); }));

        QCOMPARE(somethingAt(source), changed);
        // When the check fails, the folder is back at its path and its record is gone; when it
        // passes, the Trash holds the folder once.
        QCOMPARE(inHomeTrash(source).size(), size_t(!changed));
        if (change == "swapped" || change == "rewritten") {
            QCOMPARE(result, "CaptureOne.zip changed after it was checked. The folder was left in place.");
            QVERIFY(folderIntact(source));
        } else if (changed) {
            QCOMPARE(result,
                     "The folder changed after zipping: 1 file differs from the zip (e.g. sub/deeper/file.txt). "
                     "The folder was left in place.");
            // The late edit survives: the folder comes back as it was saved, not as it was zipped.
            QCOMPARE(readFile(source / "sub/deeper/file.txt"), "nestED");
        } else {
            QCOMPARE(result, "no error");
            QVERIFY(folderIntact(inHomeTrash(source)[0].item));
        }
    }

    // Deletion may remove a link but must not touch what it points to, whether the link lies
    // inside the folder, stands in its place, or points nowhere.
    void deleteNeverFollowsLinks_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("link inside to a folder elsewhere") << "inside";
        QTest::newRow("source is a link to a folder") << "source";
        QTest::newRow("dangling link") << "dangling";
    }
    void deleteNeverFollowsLinks()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const fs::path elsewhere = pathOf(dir) / "elsewhere";
        makeFolder(elsewhere);
        const fs::path source = pathOf(dir) / "CaptureOne";
        if (kind == "inside") {
            fs::create_directory(source);
            writeFile(source / "own.txt", "own");
            fs::create_directory_symlink(elsewhere, source / "link");
        } else if (kind == "source") {
            fs::create_directory_symlink(elsewhere, source);
        } else {
            fs::create_symlink(pathOf(dir) / "gone", source);
        }

        // Only the real folder has contents to record; where the source is itself a link, an empty
        // record is passed.
        const FolderRecord record = kind == "inside" ? FolderRecord::take(source, {}) : FolderRecord();
        takeFolder(source, {}).remove(Zipper::zipBeside(source), record);

        QVERIFY(!somethingAt(source));
        // Nothing else may remain in the directory, neither the link nor a folder set aside under
        // another name.
        QCOMPARE(listing(pathOf(dir)), QStringList{"elsewhere"});
        QVERIFY(folderIntact(elsewhere));
        // The contents alone wouldn't show an entry added or an empty folder lost, so the four
        // entries made by makeFolder() are counted too.
        QCOMPARE(std::distance(fs::recursive_directory_iterator(elsewhere), fs::recursive_directory_iterator()), 4);
    }

    void deleteFailureThrowsAndKeepsItem()
    {
        QTemporaryDir dir;
        const fs::path parent = pathOf(dir) / "locked";
        const fs::path source = parent / "CaptureOne";
        makeFolder(source);
        Unprivileged::handOver(source); // the folder is the user's, its parent is not
        const auto write = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
        // Taking an entry out of a directory needs write permission on that directory, so the
        // folder can't be removed from here even by its owner.
        fs::permissions(parent, write, fs::perm_options::remove);

        // Run as an ordinary user because root ignores permission bits and would succeed.
        const std::string result =
            Unprivileged::run([&] { return failureOf([&] { takeFolder(source, {}).remove({}, FolderRecord()); }); });
        // Restored before the checks, since a failing QCOMPARE returns at once and the temporary
        // directory could then not be cleaned up by a user without root rights.
        fs::permissions(parent, fs::perms::owner_write, fs::perm_options::add);

        // The error names the folder's original path, and the folder is still there complete, so a
        // failed delete loses nothing.
        QCOMPARE(result, std::to_string(EACCES) + " " + source.native() + ": " + std::strerror(EACCES));
        QVERIFY(folderIntact(source));
    }
};

TOLVANE_TEST_MAIN(TrashTest)
#include "tst_Trash.moc"
