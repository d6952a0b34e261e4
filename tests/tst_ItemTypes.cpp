/*
 * Checks the small value types that the modes and items are described with, and the texts and
 * numbers made from them. The tests call functions on plain values and need no files or processes.
 * Where a type lists its own values, the tests loop over that list, so a value added to it is
 * covered too. Counts are formatted with a given locale, so the machine's own doesn't matter.
 */
#include "TestMain.h"
#include "core/AfterAction.h"
#include "core/ItemStatus.h"
#include "core/JobCount.h"
#include "core/ModeWords.h"
#include "model/ByteCountFormat.h"

#include <QSet>

#include <optional>

class ItemTypesTest : public QObject {
    Q_OBJECT
private slots:
    void afterZipLabels()
    {
        // the picker never shows two choices alike, in either mode
        QSet<QString> seen;
        // The set spans both loops, so one action must also read differently in the two modes.
        for (AppModelTypes::Mode mode : AppModelTypes::allModes)
            for (AfterAction after : AfterActionValues::all) {
                const QString text = label(after, mode);
                QVERIFY(!text.isEmpty());
                QVERIFY2(!seen.contains(text), qPrintable(text));
                seen.insert(text);
            }
    }

    void rawValues()
    {
        QCOMPARE(label(AfterAction::trash, AppModelTypes::Mode::unzip).toLower(), "move zips to trash");
        QCOMPARE(afterActionFromRaw(u"trash"), AfterAction::trash);
        QCOMPARE(afterActionFromRaw(u"delete"), AfterAction::delete_);
        // Raw values are matched by exact letter case, and an unknown or empty one gives no action
        // instead of a default.
        for (QStringView bad : {u"Trash", u"", u"remove"})
            QVERIFY(!afterActionFromRaw(bad).has_value());
        // The way there and back also shows that no two actions share a raw value.
        for (AfterAction after : AfterActionValues::all)
            QCOMPARE(afterActionFromRaw(rawValue(after)), after);
    }

    void modeWords()
    {
        QCOMPARE(ModeWords::of(AppModelTypes::Mode::zip).raw, "zip");
        QCOMPARE(ModeWords::of(AppModelTypes::Mode::unzip).raw, "unzip");
        // An item's words are those of the mode that works on it.
        for (AppModelTypes::Mode mode : AppModelTypes::allModes) {
            const ModeWords &words = ModeWords::of(mode);
            // The addresses are compared, so both ways of asking must hand out the very same
            // object and not just an equal one.
            QCOMPARE(&ModeWords::of(SidecarItem{words.takes, "/x"}), &words);
            QCOMPARE(ModeWords::of(SidecarItem{words.takes, "/x"}).source, words.takes == SidecarItem::Kind::folder
                                                                               ? std::string_view("CaptureOne")
                                                                               : std::string_view("CaptureOne.zip"));
        }
    }

    void statusEquality()
    {
        // Two statuses are equal only when what they carry is equal too: the number while working,
        // the message and the flag of a failure.
        QCOMPARE(ItemStatus::working(3), ItemStatus::working(3));
        QVERIFY(ItemStatus::working(3) != ItemStatus::working(4));
        // A status that carries 0 must still differ from one that hasn't begun.
        QVERIFY(ItemStatus::doneWith(0) != ItemStatus::pending());
        QVERIFY(ItemStatus::failed("x", true) != ItemStatus::failed("x", false));
        QCOMPARE(ItemStatus::failed("x", true), ItemStatus::failed("x", true));
    }

    void byteCounts_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0LL << "en_US"
                              << "Zero KB";
        QTest::newRow("one byte") << 1LL << "en_US"
                                  << "1 byte";
        QTest::newRow("999 bytes") << 999LL << "en_US"
                                   << "999 bytes";
        // The units are decimal: 1000 bytes make 1 KB, not 1024.
        QTest::newRow("1 KB") << 1000LL << "en_US"
                              << "1 KB";
        // 1.499 KB rounds down to 1, as KB are shown whole.
        QTest::newRow("KB rounds") << 1499LL << "en_US"
                                   << "1 KB";
        QTest::newRow("KB has no decimals") << 6153LL << "en_US"
                                            << "6 KB";
        // 999.999 KB would round to 1000 KB, so the text has to move on to the next unit.
        QTest::newRow("into MB") << 999'999LL << "en_US"
                                 << "1 MB";
        // 1.25 MB lies exactly between 1.2 and 1.3 and goes up.
        QTest::newRow("MB one decimal") << 1'250'000LL << "en_US"
                                        << "1.3 MB";
        QTest::newRow("MB drops zero") << 2'000'000LL << "en_US"
                                       << "2 MB";
        QTest::newRow("GB") << 48'300'000'000LL << "en_US"
                            << "48.3 GB";
        // From GB on there are two decimals, 1.2346 giving 1.23; the 48.3 in the row above has
        // lost its trailing zero.
        QTest::newRow("GB two decimals") << 1'234'567'890LL << "en_US"
                                         << "1.23 GB";
        QTest::newRow("TB") << 2'500'000'000'000LL << "en_US"
                            << "2.5 TB";
        // The largest value the type holds, 9,223,372,036,854,775,807 bytes, must come through
        // without overflowing.
        QTest::newRow("largest") << std::numeric_limits<qint64>::max() << "en_US"
                                 << "9.22 EB";
        QTest::newRow("German separator") << 48'300'000'000LL << "de_DE"
                                          << "48,3 GB";
    }
    void byteCounts()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QCOMPARE(byteCountText(bytes, QLocale(locale)), text);
    }

    void fileCounts()
    {
        QCOMPARE(fileCountText(20000, QLocale("en_US")), "20,000");
        QCOMPARE(fileCountText(999, QLocale("en_US")), "999");
    }

    void itemsAtOnce()
    {
        // {cores, rotational, resolved}: one lane more than the cores keeps
        // them busy while items wait for the drive; a spinning disk gets one.
        const struct {
            int cores;
            std::optional<bool> rotational;
            // Cores plus one, but never above 5 in these cases: 1 gives 2, 2 gives 3, 4 gives 5,
            // and 16 still gives 5. A drive of unknown kind counts as one that doesn't spin, and a
            // spinning one gives 1 even with 8 cores.
            int lanes;
        } cases[] = {{1, std::nullopt, 2}, {2, false, 3}, {4, std::nullopt, 5}, {16, false, 5}, {8, true, 1}};
        for (const auto &c : cases)
            QCOMPARE(JobCount::automaticCount().resolve(c.cores, c.rotational), c.lanes);
        // A number that was chosen outright holds even on a spinning disk.
        QCOMPARE(JobCount{3}.resolve(8, true), 3);
    }
};

TOLVANE_TEST_MAIN(ItemTypesTest)
#include "tst_ItemTypes.moc"
