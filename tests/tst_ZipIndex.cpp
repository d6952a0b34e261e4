/*
 * Tests ZipIndex::entries, which turns a zip's central directory into a list of names, sizes and
 * times. Archives come from two sources: the real zip tool, whose results are held against unzip
 * and the files on disk, and ZipBuilder, whose fields can be set to contradict one another. The
 * readable and unreadable rows go to CaptureOne.zip in one shared temporary folder, which init()
 * empties first, and the test then compares the list or expects an exception. Zipper::Failure
 * stands for bytes that make no index, SystemError for a file the system won't open or read.
 */
#include "TestMain.h"
#include "Unprivileged.h"
#include "ZipBuilder.h"
#include "core/SystemError.h"
#include "engine/ZipIndex.h"
#include "engine/Zipper.h"

#include <QProcess>

#include <QDateTime>

#include <cerrno>
#include <fstream>
#include <sys/stat.h>

using Entries = std::vector<ZipIndex::Entry>;
// Makes the list usable as a data column: addColumn<Entries> and QFETCH go through Qt's metatype
// system.
Q_DECLARE_METATYPE(Entries)

namespace ZipIndex {
// Lets QCOMPARE show the lists it finds unequal.
char *toString(const Entries &entries)
{
    // QCOMPARE finds this overload by argument-dependent lookup through the vector's element type,
    // so it has to stay in Entry's namespace.
    QByteArray text = "[";
    // Percent-encoding keeps odd bytes visible: a name ending in the lone byte C3 prints as
    // CaptureOne/%C3. The CRC is not printed, so lists that differ in it alone look the same here.
    for (const Entry &e : entries)
        text += QByteArray::fromStdString(e.name).toPercentEncoding("/") + " " + QByteArray::number(e.size) + " "
                + (e.modified ? QByteArray::number(qint64(*e.modified)) + (e.dosTime ? " dos" : "") : "no time") + "; ";
    // Qt Test releases the text with delete[], which matches qstrdup's new[].
    return qstrdup(text + "]");
}
} // namespace ZipIndex

namespace {

namespace fs = std::filesystem;

// The message holds the archive's file name, so a test that compares against it must name its zip
// CaptureOne.zip.
const std::string failure = "Couldn't read the index of CaptureOne.zip.";

QByteArray bytes(const ZipBuilder &zip) { return QByteArray::fromStdString(zip.bytes()); }

// The iterator's own descriptor is counted too. It is there in the count before and the count
// after, so it cancels out when the two are compared.
int openDescriptors() { return int(std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator())); }

// A failed check returns from this helper alone: the test is marked as failed, but its caller goes
// on.
void run(const QString &program, const QStringList &arguments, const QString &folder)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    QVERIFY(process.waitForFinished());
    QCOMPARE(process.exitCode(), 0);
}

void writeText(const fs::path &path, const std::string &text) { writeFile(path, text); }

// Whole seconds, the precision the index is compared in. lstat does not follow links, and -1 marks
// a file that can't be examined.
std::int64_t modifiedSeconds(const fs::path &path)
{
    struct stat status;
    return ::lstat(path.c_str(), &status) == 0 ? std::int64_t(status.st_mtime) : -1;
}

} // namespace

class ZipIndexTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // An empty name yields the temporary folder itself, which init() and unreadableFile() use.
    fs::path path(const char *name) const { return fs::path(dir.path().toStdString()) / name; }

    // The zip tool, run in the temporary folder on the given arguments.
    fs::path zipped(const QStringList &arguments)
    {
        run("/usr/bin/zip", QStringList{"-q", "-r", "CaptureOne.zip"} + arguments, dir.path());
        return path("CaptureOne.zip");
    }

private slots:
    // Qt Test calls this before each test function and each data row. Emptying the folder matters
    // because the zip tool adds to an archive that already exists, so a leftover CaptureOne.zip
    // would bring its old entries along.
    void init()
    {
        QVERIFY(dir.isValid());
        for (const auto &entry : fs::directory_iterator(path("")))
            fs::remove_all(entry.path());
    }

    void folderZippedByTheZipTool()
    {
        fs::create_directory(path("CaptureOne"));
        writeText(path("CaptureOne/a.txt"), "abc");
        const fs::path zip = zipped({"CaptureOne"});
        // The folder is an entry of its own, told by its trailing slash and listed with size 0,
        // ahead of the file in it.
        QCOMPARE(ZipIndex::entries(zip), (Entries{{"CaptureOne/", 0, modifiedSeconds(path("CaptureOne"))},
                                                  {"CaptureOne/a.txt", 3, modifiedSeconds(path("CaptureOne/a.txt")),
                                                   false, false, false, 0x352441c2}})); // abc's CRC-32
    }

    // Names and sizes as the unzip tool lists them, and each file's time as
    // it was on disk, over deflated and stored files, names beyond ASCII,
    // empty files and an archive comment.
    void agreesWithTheUnzipTool()
    {
        const std::vector<std::pair<std::string, std::string>> files = {
            {"CaptureOne/Cache/Proxies/IMG_0001.cop", std::string(70'000, 'p')},
            {"CaptureOne/Settings153/IMG 0001.cos", "<xml/>"},
            {"CaptureOne/Ünïcode 日本/empty", ""},
            {"CaptureOne/random.bin",
             [] {
                 // Multiplying by an odd constant and keeping bits 13 to 20 gives varied bytes
                 // that are the same on every run.
                 std::string s(5000, '\0');
                 for (size_t k = 0; k < s.size(); ++k)
                     s[k] = char((k * 2654435761u) >> 13);
                 return s;
             }()},
        };
        for (const auto &[name, content] : files) {
            fs::create_directories(path(name.c_str()).parent_path());
            writeText(path(name.c_str()), content);
        }
        QProcess zip;
        zip.setWorkingDirectory(dir.path());
        // With -z the tool reads the archive comment from standard input up to a line holding just
        // a dot. That is why zipped(), which feeds no input, can't be used here.
        zip.start("/usr/bin/zip", {"-q", "-r", "-z", "CaptureOne.zip", "CaptureOne"});
        zip.write("An archive comment\n.\n");
        zip.closeWriteChannel();
        QVERIFY(zip.waitForFinished());
        QCOMPARE(zip.exitCode(), 0);

        QProcess unzip;
        // -Z1 prints bare names, one to a line. Trimming the output removes the last newline,
        // which would otherwise split off an empty extra name.
        unzip.start("/usr/bin/unzip", {"-Z1", QString::fromStdString(path("CaptureOne.zip"))});
        QVERIFY(unzip.waitForFinished());
        const QByteArrayList listed = unzip.readAllStandardOutput().trimmed().split('\n');

        const Entries entries = ZipIndex::entries(path("CaptureOne.zip"));
        // The counts must agree before the loop, which indexes listed by the positions in entries.
        QCOMPARE(qsizetype(entries.size()), listed.size());
        for (size_t k = 0; k < entries.size(); ++k) {
            QCOMPARE(QByteArray::fromStdString(entries[k].name), listed[k]);
            const fs::path onDisk = path(entries[k].name.c_str());
            // A folder is expected as 0 because file_size has no meaningful answer for a
            // directory.
            QCOMPARE(entries[k].size, fs::is_directory(onDisk) ? 0 : fs::file_size(onDisk));
            QCOMPARE(entries[k].modified, std::optional(modifiedSeconds(onDisk)));
            // The times came from the "UT" field, which counts seconds since the epoch, so no time
            // zone took part in the comparison above.
            QVERIFY(!entries[k].dosTime);
        }
    }

    void readable_data()
    {
        QTest::addColumn<QByteArray>("zip");
        QTest::addColumn<Entries>("expected");

        // Without entries the archive is a bare 22-byte end record, the smallest input that is
        // still a zip.
        QTest::newRow("empty zip") << bytes(ZipBuilder{}) << Entries{};

        ZipBuilder two;
        // The data puts the directory at offset 100 instead of 0, so a reader that ignores the
        // stored offset would fail.
        two.data = std::string(100, 'd');
        two.add("CaptureOne/").add("CaptureOne/a.txt", 3);
        const Entries both{{"CaptureOne/", 0}, {"CaptureOne/a.txt", 3}};
        QTest::newRow("two entries after data") << bytes(two) << both;

        ZipBuilder longest = two;
        // 65,535 is the most the 16-bit comment length can state. The end record then starts 22 +
        // 65,535 = 65,557 bytes before the end of the file.
        longest.comment = std::string(65'535, 'c');
        QTest::newRow("longest comment") << bytes(longest) << both;
        // One stray byte moves the end record to 65,558 bytes before the end, and it must still be
        // found. The comment's length then no longer reaches exactly to the end of the file.
        longest.trailer = "g";
        QTest::newRow("longest comment, one byte of garbage") << bytes(longest) << both;

        ZipBuilder commented = two;
        // The 8-byte comment lies between the two headers, so the second one is found only if the
        // comment's length is added to the step.
        commented.headers[0].comment = "a folder";
        QTest::newRow("entry comment skipped") << bytes(commented) << both;
        // A comment is not measured against the directory: on the last entry
        // it may run past it.
        commented.headers[1].comment = "runs on";
        // Total size less the end record (22), the data (100) and 4 more: the directory is said to
        // end 4 bytes before the last comment does.
        commented.directorySize = commented.bytes().size() - 22 - 100 - 4;
        QTest::newRow("last comment past the directory") << bytes(commented) << both;

        ZipBuilder zip64 = two;
        // The archive comment shows that the Zip64 locator is looked for before the end record,
        // not at a fixed distance from the end of the file.
        zip64.zip64 = true;
        zip64.comment = "with a comment";
        QTest::newRow("zip64 record") << bytes(zip64) << both;

        // The zip tool writes a Zip64 record when streaming, but the end record
        // carries no markers, so its own values hold.
        ZipBuilder unmarked = two;
        unmarked.zip64 = true;
        const std::string marked = unmarked.bytes();
        std::string plain = bytes(two).toStdString();
        // Copies the 56-byte Zip64 record and its 20-byte locator, 76 bytes together, in front of
        // the plain end record. Both archives are alike up to that point, so plain.size() - 22 is
        // the right position in each.
        plain.insert(plain.size() - 22, marked.substr(plain.size() - 22, 76));
        QTest::newRow("zip64 record without markers") << QByteArray::fromStdString(plain) << both;

        // 5 GiB, or 5,368,709,120, doesn't fit the 32-bit size field, which holds the marker
        // 0xFFFFFFFF while the real size sits in the extra field.
        const std::uint64_t big = 5ull << 30;
        ZipBuilder large;
        large.add("CaptureOne/big.tif", 0xFFFFFFFF, ZipBuilder::zip64Extra(big));
        // The Zip64 block stands between two others, so the reader has to walk the blocks. The
        // first is a "UT" block: flags 03, then 01 02 03 04, read little-endian as the time
        // 0x04030201.
        large.add("CaptureOne/after.tif", 0xFFFFFFFF,
                  ZipBuilder::extraBlock(0x5455, "\x03\x01\x02\x03\x04") + ZipBuilder::zip64Extra(big + 1)
                      + ZipBuilder::extraBlock(0x7875, "x"));
        // A size equal to the marker can't be told from it in 32 bits, so it too must come from
        // the Zip64 block.
        large.add("CaptureOne/exactly.tif", 0xFFFFFFFF, ZipBuilder::zip64Extra(0xFFFFFFFF));
        QTest::newRow("sizes of 4 GiB and more") << bytes(large)
                                                 << Entries{{"CaptureOne/big.tif", big},
                                                            {"CaptureOne/after.tif", big + 1, 0x04030201},
                                                            {"CaptureOne/exactly.tif", 0xFFFFFFFF}};

        // A marked size that can't be looked up is listed as 0 and the archive stays readable; the
        // marker's own value must not show up as a size.
        ZipBuilder unusable;
        unusable.add("none", 0xFFFFFFFF);
        unusable.add("other block", 0xFFFFFFFF, ZipBuilder::extraBlock(0x5455, "\x03\x01\x02\x03\x04"));
        // The block holds 4 bytes where a 64-bit size needs 8.
        unusable.add("short block", 0xFFFFFFFF, ZipBuilder::extraBlock(0x0001, ZipBuilder::le(7, 4)));
        // Ten bytes cover the 4-byte block header and 6 of the value's 8, so the block claims more
        // than the extra field has left.
        unusable.add("cut block", 0xFFFFFFFF, ZipBuilder::zip64Extra(7).substr(0, 10));
        // The size field holds a real value, 12, so the 7 in the Zip64 block is ignored.
        unusable.add("not marked", 12, ZipBuilder::zip64Extra(7));
        QTest::newRow("size marker without a usable zip64 block") << bytes(unusable)
                                                                  << Entries{{"none", 0},
                                                                             {"other block", 0, 0x04030201},
                                                                             {"short block", 0},
                                                                             {"cut block", 0},
                                                                             {"not marked", 12}};

        ZipBuilder names;
        names.add("CaptureOne/Ünïcode 日本.cos");
        names.add("CaptureOne/\x84pfel.cos");
        names.add("CaptureOne/\xC3");
        // The length is given because a plain literal would end at the NUL: 3 + 1 + 6 = 10 bytes.
        names.add(std::string("nul\0inside", 10));
        // Bytes as stored: unzip writes them so, and two bad bytes are two names.
        QTest::newRow("names") << bytes(names)
                               << Entries{{"CaptureOne/Ünïcode 日本.cos", 0},
                                          {"CaptureOne/\x84pfel.cos", 0},
                                          {"CaptureOne/\xC3", 0},
                                          {std::string("nul\0inside", 10), 0}};
    }
    void readable()
    {
        QFETCH(QByteArray, zip);
        QFETCH(Entries, expected);
        writeFile(path("CaptureOne.zip"), zip.toStdString());
        QCOMPARE(ZipIndex::entries(path("CaptureOne.zip")), expected);
    }

    // Rows here mostly start from the valid two-entry archive and spoil one thing, so a failure
    // points to the check that row is about.
    void unreadable_data()
    {
        QTest::addColumn<QByteArray>("zip");

        const std::string empty = ZipBuilder{}.bytes();
        QTest::newRow("no bytes") << QByteArray();
        // One byte less than the smallest end record.
        QTest::newRow("21 bytes") << QByteArray::fromStdString(empty.substr(1));
        QTest::newRow("text") << QByteArray("Capture One settings\nare not a zip\n");

        ZipBuilder two;
        two.data = std::string(100, 'd');
        two.add("CaptureOne/").add("CaptureOne/a.txt", 3);

        ZipBuilder hidden = two;
        hidden.comment = std::string(65'535, 'c');
        // The end record now starts 22 + 65,535 + 21 = 65,578 bytes before the end. With the
        // readable row at 65,558, this brackets how far back the search goes.
        hidden.trailer = std::string(21, 'g');
        QTest::newRow("end record beyond the search") << bytes(hidden);

        ZipBuilder more = two;
        more.count = 3;
        QTest::newRow("claims more entries than it holds") << bytes(more);
        // unzip would read the one left uncounted.
        ZipBuilder fewer = two;
        fewer.count = 1;
        QTest::newRow("claims fewer entries than it holds") << bytes(fewer);

        ZipBuilder past = two;
        past.directoryOffset = past.bytes().size();
        QTest::newRow("directory offset past the end") << bytes(past);
        // The largest 32-bit offset that isn't the Zip64 marker, so it is taken at face value.
        past.directoryOffset = 0xFFFFFFFE;
        QTest::newRow("directory offset far past the end") << bytes(past);

        ZipBuilder longer = two;
        // The directory starts at 100, so this size makes it end one byte beyond the file.
        longer.directorySize = longer.bytes().size() - 100 + 1;
        QTest::newRow("directory size past the end") << bytes(longer);

        ZipBuilder shifted = two;
        // One byte into the directory, where the first four bytes are no longer a header
        // signature.
        shifted.directoryOffset = 101;
        QTest::newRow("header signature wrong") << bytes(shifted);

        ZipBuilder shortName = two;
        // A header is 46 fixed bytes plus its name: 11 for "CaptureOne/" and 16 for
        // "CaptureOne/a.txt". Counting 15 leaves the second name one byte short.
        shortName.directorySize = 46 + 11 + 46 + 15;
        QTest::newRow("name past the directory") << bytes(shortName);

        ZipBuilder shortExtra = two;
        shortExtra.headers[1].extra = ZipBuilder::extraBlock(0x5455, "\x03\x01\x02\x03\x04");
        // The extra block is 4 + 5 = 9 bytes, and the directory is said to hold 8 of them.
        shortExtra.directorySize = 46 + 11 + 46 + 16 + 8;
        QTest::newRow("extra field past the directory") << bytes(shortExtra);

        ZipBuilder header = two;
        // The second header has 45 of its 46 fixed bytes.
        header.directorySize = 46 + 11 + 45;
        QTest::newRow("header past the directory") << bytes(header);

        ZipBuilder comment = two;
        comment.headers[0].comment = "runs into nothing";
        // The 17-byte comment moves the second header to 46 + 11 + 17 = 74. Its fixed part would
        // end at 120, beyond the stated 108.
        comment.directorySize = 46 + 11 + 46 + 5;
        QTest::newRow("comment of an earlier entry past the directory") << bytes(comment);

        ZipBuilder bareMarkers = two;
        // 0xFFFF in the 16-bit count means the real count is in a Zip64 record, and this archive
        // has none.
        bareMarkers.count = 0xFFFF;
        QTest::newRow("zip64 markers, no locator") << bytes(bareMarkers);
        ZipBuilder noLocator = two;
        noLocator.zip64 = true;
        noLocator.zip64Locator = false;
        QTest::newRow("zip64 record, no locator") << bytes(noLocator);
        ZipBuilder onlyEnd;
        // The file is the 22-byte end record alone, so there is no room for a locator in front of
        // it.
        onlyEnd.directorySize = 0xFFFFFFFF;
        QTest::newRow("zip64 markers in a bare end record") << bytes(onlyEnd);

        ZipBuilder badSignature = two;
        badSignature.zip64 = true;
        // This is the ordinary end record's signature, so the locator leads to a record of the
        // wrong kind.
        badSignature.zip64RecordSignature = 0x06054b50;
        QTest::newRow("zip64 record signature wrong") << bytes(badSignature);

        ZipBuilder shortRecord = two;
        shortRecord.zip64 = true;
        // The record's fixed part is 56 bytes and 55 are left from here to the end of the file.
        shortRecord.zip64RecordOffset = shortRecord.bytes().size() - 55;
        QTest::newRow("zip64 record short") << bytes(shortRecord);
        shortRecord.zip64RecordOffset = shortRecord.bytes().size();
        QTest::newRow("zip64 record at the end") << bytes(shortRecord);
        // Adding the record's length to this offset wraps past 64 bits to a small number, so a
        // check on the sum alone would pass.
        shortRecord.zip64RecordOffset = ~0ull;
        QTest::newRow("zip64 record far past the end") << bytes(shortRecord);

        ZipBuilder wrap = two;
        wrap.zip64 = true;
        // The directory takes 119 bytes, and this offset plus 119 wraps to 108, which lies inside
        // the file. The bounds check has to hold without relying on that sum.
        wrap.directoryOffset = ~0ull - 10;
        QTest::newRow("zip64 directory end beyond 64 bits") << bytes(wrap);

        // Hostile claims fail before anything is allocated by them.
        for (const std::uint64_t claim : {1'000'000ull, 4'000'000'000ull, ~0ull}) {
            ZipBuilder many = two;
            many.zip64 = true;
            many.count = claim;
            QTest::addRow("claims %llu entries", (unsigned long long)claim) << bytes(many);
        }
        ZipBuilder huge = two;
        huge.zip64 = true;
        huge.count = 100'000'000;
        // 100 million headers need at least 4.6 GB, so the count fits an 8 GiB directory. The
        // file's real size is what refutes the claim.
        huge.directorySize = 8ull << 30;
        QTest::newRow("claims a directory of gigabytes") << bytes(huge);
    }
    void unreadable()
    {
        QFETCH(QByteArray, zip);
        writeFile(path("CaptureOne.zip"), zip.toStdString());
        // Counted after the archive is written, so a difference at the end can only come from the
        // reading, which must close its file when it throws as well.
        const int descriptors = openDescriptors();
        try {
            ZipIndex::entries(path("CaptureOne.zip"));
            QFAIL("read an index");
        } catch (const Zipper::Failure &failed) {
            QCOMPARE(failed.message, failure);
        }
        QCOMPARE(openDescriptors(), descriptors);
    }

    void truncatedByTheZipTool()
    {
        fs::create_directory(path("CaptureOne"));
        writeText(path("CaptureOne/a.txt"), "abc");
        const fs::path zip = zipped({"CaptureOne"});
        const auto [offset, size] = [&] {
            std::ifstream in(zip, std::ios::binary);
            std::string all((std::istreambuf_iterator<char>(in)), {});
            // Each byte goes through uint8_t first; a negative char would otherwise spread its
            // sign over the higher bits.
            const auto le = [&](size_t at) {
                return std::uint32_t(std::uint8_t(all[at])) | std::uint32_t(std::uint8_t(all[at + 1])) << 8
                       | std::uint32_t(std::uint8_t(all[at + 2])) << 16
                       | std::uint32_t(std::uint8_t(all[at + 3])) << 24;
            };
            // Without an archive comment the end record is the last 22 bytes, with the directory's
            // size at byte 12 and its offset at byte 16, or 10 and 6 bytes from the end.
            return std::pair{le(all.size() - 6), le(all.size() - 10)};
        }();
        // Cuts in the middle of the directory, which takes the end record away too.
        fs::resize_file(zip, offset + size / 2);
        QVERIFY_THROWS_EXCEPTION(Zipper::Failure, ZipIndex::entries(zip));
    }

    // More than 65,535 entries: the count only fits in the Zip64 record.
    void manyEntries()
    {
        ZipBuilder zip;
        zip.zip64 = true;
        // Cut to 16 bits, 70,000 would read as 4,464. Each entry's size equals its number, so the
        // last one shows that order and sizes held to the end.
        constexpr int count = 70'000;
        for (int k = 0; k < count; ++k)
            zip.add("CaptureOne/" + std::to_string(k), std::uint32_t(k));
        zip.write(path("CaptureOne.zip"));
        const Entries entries = ZipIndex::entries(path("CaptureOne.zip"));
        QCOMPARE(entries.size(), size_t(count));
        QCOMPARE(entries.back().name, "CaptureOne/69999");
        QCOMPARE(entries.back().size, 69'999u);
    }

    // The unzipper refuses a zip that names a file twice, so both are listed.
    void duplicateNamesListed()
    {
        ZipBuilder zip;
        // The repeated name has different sizes, 0 and 4, so merging the two or swapping them
        // would show.
        zip.add("CaptureOne/a").add("CaptureOne/a", 4).add("CaptureOne/b");
        zip.write(path("CaptureOne.zip"));
        QCOMPARE(ZipIndex::entries(path("CaptureOne.zip")),
                 (Entries{{"CaptureOne/a", 0}, {"CaptureOne/a", 4}, {"CaptureOne/b", 0}}));
    }

    // The "UT" field's time where it holds one, else the DOS date and time,
    // which are local time; a DOS date that is no date gives no time.
    void modificationTime_data()
    {
        QTest::addColumn<QByteArray>("extra");
        QTest::addColumn<int>("dosTime");
        QTest::addColumn<int>("dosDate");
        QTest::addColumn<QDateTime>("expected"); // invalid: no time
        QTest::addColumn<bool>("fromDos");

        // An odd second, which DOS time can't express in its steps of two, so this value can only
        // have come from the "UT" field.
        const QDateTime universal = QDateTime::fromSecsSinceEpoch(1'700'000'001, Qt::UTC);
        // The leading byte holds the flags; bit 0 says that a modification time follows.
        const QByteArray ut =
            QByteArray::fromStdString(ZipBuilder::extraBlock(0x5455, "\x01" + ZipBuilder::le(1'700'000'001, 4)));
        // 2024-05-17 13:45:30: (13 << 11) | (45 << 5) | 15, ((2024 - 1980) << 9) | (5 << 5) | 17
        const int time = (13 << 11) | (45 << 5) | 15;
        const int date = ((2024 - 1980) << 9) | (5 << 5) | 17;
        // Built in the machine's own time zone, so the DOS rows hold wherever the test runs.
        const QDateTime local(QDate(2024, 5, 17), QTime(13, 45, 30), Qt::LocalTime);

        QTest::newRow("UT time") << ut << time << date << universal << false;
        QTest::newRow("UT after other blocks") << QByteArray::fromStdString(ZipBuilder::extraBlock(0x7875, "x")) + ut
                                               << time << date << universal << false;
        // 2,208,988,800 is above 2,147,483,647; read as a signed 32-bit number it would be
        // negative and fall before 1970.
        QTest::newRow("UT past 2038, unsigned")
            << QByteArray::fromStdString(ZipBuilder::extraBlock(0x5455, "\x01" + ZipBuilder::le(2'208'988'800, 4))) << 0
            << 0 << QDateTime::fromSecsSinceEpoch(2'208'988'800, Qt::UTC) << false;
        // Flag 2 announces an access time, so the number after it must not be taken for the
        // modification time.
        QTest::newRow("UT without a modification time")
            << QByteArray::fromStdString(ZipBuilder::extraBlock(0x5455, "\x02" + ZipBuilder::le(1'700'000'001, 4)))
            << time << date << local << true;
        // The flag promises four bytes and two follow, so the DOS time is used.
        QTest::newRow("UT too short") << QByteArray::fromStdString(ZipBuilder::extraBlock(0x5455, "\x01\x01\x02"))
                                      << time << date << local << true;
        QTest::newRow("DOS time alone") << QByteArray() << time << date << local << true;
        // Year 44 and day 17 with the month bits left at 0. With no time found, dosTime stays
        // false.
        QTest::newRow("DOS date of month 0") << QByteArray() << time << ((44 << 9) | 17) << QDateTime() << false;
        QTest::newRow("DOS time of hour 24") << QByteArray() << (24 << 11) << date << QDateTime() << false;
        QTest::newRow("no time at all") << QByteArray() << 0 << 0 << QDateTime() << false;
    }
    void modificationTime()
    {
        QFETCH(QByteArray, extra);
        QFETCH(int, dosTime);
        QFETCH(int, dosDate);
        QFETCH(QDateTime, expected);
        QFETCH(bool, fromDos);
        ZipBuilder zip;
        zip.add("CaptureOne/a.cos", 3, extra.toStdString());
        zip.headers[0].dosTime = std::uint16_t(dosTime);
        zip.headers[0].dosDate = std::uint16_t(dosDate);
        zip.write(path("CaptureOne.zip"));

        const Entries entries = ZipIndex::entries(path("CaptureOne.zip"));
        QCOMPARE(entries.size(), size_t(1));
        // An invalid QDateTime stands for "no time" and has no seconds to convert, so it is mapped
        // to nullopt first.
        const std::optional<std::int64_t> seconds =
            expected.isValid() ? std::optional(expected.toSecsSinceEpoch()) : std::nullopt;
        QCOMPARE(entries[0].modified, seconds);
        QCOMPARE(entries[0].dosTime, fromDos);
    }

    void systemErrors_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("error");
        QTest::newRow("missing") << "CaptureOne.zip" << ENOENT;
        // An error of 0 leaves the code and text unchecked: for a folder it is enough that a
        // SystemError is thrown.
        QTest::newRow("folder") << "CaptureOne" << 0;
    }
    void systemErrors()
    {
        QFETCH(QString, name);
        QFETCH(int, error);
        fs::create_directory(path("CaptureOne"));
        const fs::path zip = path(name.toUtf8().constData());
        const int descriptors = openDescriptors();
        // Only SystemError is caught, so a Zipper::Failure would escape and fail the test.
        try {
            ZipIndex::entries(zip);
            QFAIL("read an index");
        } catch (const SystemError &failed) {
            if (error != 0) {
                QCOMPARE(failed.code().value(), error);
                // The message is the path followed by the system's own text for the error.
                QCOMPARE(std::string(failed.what()), zip.native() + ": " + std::strerror(error));
            }
        }
        QCOMPARE(openDescriptors(), descriptors);
    }

    void unreadableFile()
    {
        // Mode 0200 lets the owner write but not read. Root reads a file whatever its mode, so the
        // test would prove nothing if the read ran as root.
        ZipBuilder{}.write(path("CaptureOne.zip"));
        ::chmod(path("CaptureOne.zip").c_str(), 0200);
        Unprivileged::handOver(path(""));
        // Each way out returns a different text, so the single comparison below tells a refused
        // open from a successful read and from a bad index.
        const std::string outcome = Unprivileged::run([&] {
            try {
                ZipIndex::entries(path("CaptureOne.zip"));
                return std::string("read");
            } catch (const SystemError &failed) {
                return std::string(failed.what());
            } catch (const Zipper::Failure &failed) {
                return failed.message;
            }
        });
        QCOMPARE(outcome, path("CaptureOne.zip").native() + ": " + std::strerror(EACCES));
    }
};

TOLVANE_TEST_MAIN(ZipIndexTest)
#include "tst_ZipIndex.moc"
