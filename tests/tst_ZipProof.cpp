/*
 * Tests ZipProof::prove, which checks a whole zip before it is relied on and throws when something
 * is wrong. ZipDamage makes an archive with one chosen kind of damage in a new folder, and
 * outcome() turns the result into a text that the rows can compare. Other tests cover the progress
 * count, an archive with Mac Finder data, and a stop requested in advance.
 */
#include "Fixture.h"
#include "TestMain.h"
#include "TreeSnapshot.h"
#include "ZipDamage.h"
#include "core/Cancelled.h"
#include "core/Failure.h"
#include "engine/FileIdentity.h"
#include "engine/ZipProof.h"

#include <QTemporaryDir>

#include <atomic>

namespace fs = std::filesystem;

class ZipProofTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    // The path of dir, set together with it in init().
    fs::path session;

    // The failure's English, or "sound".
    static QString outcome(const fs::path &zip, const Progress &progress = {}, std::stop_token stop = {})
    {
        // Only Zipper::Failure becomes text. Cancelled and other exceptions pass through, so they
        // can't be mistaken for a verdict on the zip.
        try {
            ZipProof::prove(zip, "CaptureOne", progress, stop);
            return "sound";
        } catch (const Zipper::Failure &failure) {
            return QString::fromStdString(failure.message);
        }
    }

private slots:
    void init()
    {
        // Replacing the pointer deletes the previous folder, so each row starts with an empty one.
        dir = std::make_unique<QTemporaryDir>();
        session = dir->path().toStdString();
    }

    // Each damage is named as a person can act on it, and the zip is read,
    // never changed.
    void damage_data()
    {
        QTest::addColumn<ZipDamage::Kind>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("sound") << ZipDamage::Kind::none << "sound";
        QTest::newRow("byte flipped in an entry's data")
            << ZipDamage::Kind::flippedByte << "CRC error in CaptureOne/Cache/Proxies/IMG_0412.cop.";
        QTest::newRow("cut short") << ZipDamage::Kind::cutShort << "The zip is cut short: its end is missing.";
        QTest::newRow("central directory")
            << ZipDamage::Kind::centralDirectory << "The central directory can't be read.";
        QTest::newRow("path out of the folder")
            << ZipDamage::Kind::pathOutOfFolder
            << "This zip has paths that point outside its folder, so it was left alone.";
    }
    void damage()
    {
        QFETCH(ZipDamage::Kind, kind);
        QFETCH(QString, reason);
        const fs::path zip = ZipDamage::makeZip(session, kind);
        // Taken after the zip is made and before it is read; both are compared again once prove()
        // has returned or thrown.
        const auto identity = FileIdentity::of(zip);
        const Snapshot before = snapshot(session);

        QCOMPARE(outcome(zip), reason);
        QVERIFY(FileIdentity::of(zip) == identity);
        COMPARE_SNAPSHOTS(snapshot(session), before);
    }

    // Progress counts the entries tested, up to every one of them.
    void progressCountsEntries()
    {
        const fs::path zip = ZipDamage::makeZip(session, ZipDamage::Kind::none);
        // Atomic, so the callback may run on another thread. It stores the count it is given
        // instead of adding, so the last call decides the value.
        std::atomic<std::int64_t> last = 0;
        QCOMPARE(outcome(zip, [&last](std::int64_t done) { last = done; }), "sound");
        QCOMPARE(last.load(), 5); // CaptureOne/, a.txt, Cache/, Cache/Proxies/, IMG_0412.cop
    }

    // A Mac's Finder data is no part of what a restore writes, so it is not vetted.
    void macFinderDataPasses()
    {
        Fixture::makeSidecar(session);
        // The helper returns a text, and an empty one is needed before the zip is worth testing.
        QCOMPARE(QString::fromStdString(Fixture::zipSidecarAsAMacDoes(session)), QString());
        QCOMPARE(outcome(session / "CaptureOne.zip"), "sound");
    }

    void cancelled()
    {
        const fs::path zip = ZipDamage::makeZip(session, ZipDamage::Kind::none);
        std::stop_source stop;
        // The stop is requested before the call, so the result doesn't depend on timing.
        stop.request_stop();
        QVERIFY_THROWS_EXCEPTION(Cancelled, ZipProof::prove(zip, "CaptureOne", {}, stop.get_token()));
    }
};

TOLVANE_TEST_MAIN(ZipProofTest)
#include "tst_ZipProof.moc"
