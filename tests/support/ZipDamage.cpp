/*
 * Makes real zips with one chosen kind of damage, and the table of what a check should say about
 * each. makeZip() writes a two-file folder, zips it and removes the folder; it then either edits
 * the zip's bytes in memory and writes them back, or has zipnote rename an entry on disk.
 * checkRows() depends on the names and sizes chosen there, so change the two together.
 */
#include "ZipDamage.h"

#include "Fixture.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QTest>

#include <cstdint>
#include <string>

namespace fs = std::filesystem;

namespace ZipDamage {
namespace {

// Reads from the highest byte down, so 1E 03 becomes 0x031E. The caller keeps at + count within
// the string and count at four or less.
std::uint32_t le(const std::string &bytes, std::size_t at, int count)
{
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | std::uint8_t(bytes[at + i]);
    return value;
}

// Random bytes, which zip stores as they are: a flipped one fails the
// CRC rather than the inflation.
std::string randomBytes(int size)
{
    std::string bytes(std::size_t(size), '\0');
    for (char &byte : bytes)
        byte = char(QRandomGenerator::global()->bounded(256));
    return bytes;
}

void flipByteIn(std::string &zip, const std::string &entry)
{
    const std::string signature("PK\3\4", 4);
    for (std::size_t at = zip.find(signature); at != std::string::npos; at = zip.find(signature, at + 1)) {
        // In a local header the name length is at offset 26, the extra length at 28, and the name
        // starts at 30; the entry's data follows name and extra.
        const std::uint32_t nameLength = le(zip, at + 26, 2), extraLength = le(zip, at + 28, 2);
        if (zip.compare(at + 30, nameLength, entry) == 0) {
            const std::size_t data = at + 30 + nameLength + extraLength;
            // XOR with 0xFF changes the byte whatever its value was. The entry must hold more than
            // 100 bytes.
            zip[data + 100] = char(zip[data + 100] ^ 0xFF);
            return;
        }
    }
    QFAIL("no such entry");
}

void rename(const fs::path &zip, const std::string &from, const std::string &to)
{
    QProcess zipnote;
    zipnote.start("/usr/bin/zipnote", {"-w", QString::fromStdString(zip.native())});
    zipnote.write(QByteArray::fromStdString("@ " + from + "\n@=" + to + "\n@ (comment above this line)\n"));
    // zipnote reads the new names from its input until that ends, so without this the wait below
    // would not return.
    zipnote.closeWriteChannel();
    QVERIFY(zipnote.waitForFinished(-1));
    QCOMPARE(zipnote.exitCode(), 0);
}

} // namespace

fs::path makeZip(const fs::path &session, Kind kind)
{
    const fs::path folder = session / "CaptureOne";
    Fixture::writeFile(folder / "a.txt", "settings");
    Fixture::writeFile(folder / "Cache/Proxies/IMG_0412.cop", randomBytes(20'000));
    const std::string zipError = Fixture::zipSidecar(session);
    if (!zipError.empty())
        qFatal("zip failed: %s", zipError.c_str());
    fs::remove_all(folder);
    const fs::path zip = session / "CaptureOne.zip";
    std::string bytes = Fixture::readFile(zip);
    switch (kind) {
    case Kind::none: break;
    case Kind::flippedByte: flipByteIn(bytes, "CaptureOne/Cache/Proxies/IMG_0412.cop"); break;
    case Kind::cutShort: bytes.resize(bytes.size() / 2); break;
    // The last match is the second entry's header, so the one before it stays readable.
    case Kind::centralDirectory: bytes.replace(bytes.rfind(std::string("PK\1\2", 4)), 4, "XXXX"); break;
    // zipnote has changed the file itself; falling through would write the old bytes over it.
    case Kind::pathOutOfFolder: rename(zip, "CaptureOne/a.txt", "CaptureOne/../a.txt"); return zip;
    }
    Fixture::writeFile(zip, bytes);
    return zip;
}

void checkRows()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("sums");
    // Each zip holds 20,000 random bytes and the 8 of "settings", so two of them make about 40 KB.
    QTest::newRow("sound") << Kind::none << QString() << "2 sound (40 KB)";
    QTest::newRow("byte flipped") << Kind::flippedByte << "CRC error in CaptureOne/Cache/Proxies/IMG_0412.cop."
                                  << "1 sound (20 KB) · 1 damaged (20 KB)";
    QTest::newRow("cut short") << Kind::cutShort << "The zip is cut short: its end is missing."
                               << "1 sound (20 KB) · 1 damaged (Zero KB)";
    QTest::newRow("central directory") << Kind::centralDirectory << "The central directory can't be read."
                                       << "1 sound (20 KB) · 1 damaged (Zero KB)";
    QTest::newRow("path out of the folder")
        << Kind::pathOutOfFolder << "This zip has paths that point outside its folder, so it was left alone."
        << "1 sound (20 KB) · 1 damaged (20 KB)";
}

} // namespace ZipDamage
