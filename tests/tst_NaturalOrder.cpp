/*
 * Checks the order in which NaturalOrder::sorted puts paths: digit runs by value, letter case
 * ignored, the rest by the default locale. sorted() returns positions into the list it was given,
 * not the paths. compare() tests pairs through order(), which sorts each pair both ways round, and
 * sortsPaths() tests one mixed list. Both set the process's default QLocale first, and cleanup()
 * puts the system's back after each row.
 */
#include "TestMain.h"
#include "engine/NaturalOrder.h"

#include <vector>

namespace {

// The two locales the order must hold in: the servers' and CI's default,
// where Qt's collator drops numeric mode, and a regional one.
const char *const locales[] = {"C.UTF-8", "en_US.UTF-8"};

// -1, 0 or 1 as a sorts before, with or after b, whichever way round the
// two are given; 2 when the two ways disagree.
int order(const std::filesystem::path &a, const std::filesystem::path &b)
{
    using Positions = std::vector<std::size_t>;
    const Positions ab = NaturalOrder::sorted({a, b});
    const Positions ba = NaturalOrder::sorted({b, a});
    // Position 0 is the first path given. For "2b" and "10a" ab is {0, 1} and ba is {1, 0}, so the
    // result is -1. Equal paths keep the order given, so both are {0, 1} and the result is 0. Both
    // {1, 0} would mean each sorts before the other, which gives 2.
    if (ab == Positions{0, 1})
        return ba == Positions{1, 0} ? -1 : ba == Positions{0, 1} ? 0 : 2;
    return ba == Positions{0, 1} ? 1 : 2;
}

} // namespace

class NaturalOrderTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { QLocale::setDefault(QLocale::system()); }

    void compare_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QByteArray>("a");
        QTest::addColumn<QByteArray>("b");
        QTest::addColumn<int>("order");
        for (const char *locale : locales) {
            // Returns a pointer because plain auto would drop the reference that newRow gives and
            // try to copy the row. The locale in the name keeps the rows of the two passes apart.
            const auto row = [locale](const char *name) {
                return &QTest::newRow(qPrintable(QString("%1 %2").arg(locale, name)));
            };
            *row("digit runs by value") << locale << QByteArray("/p/Shoot 2/CaptureOne")
                                        << QByteArray("/p/Shoot 10/CaptureOne") << -1;
            *row("several runs") << locale << QByteArray("2024-9-30") << QByteArray("2024-10-1") << -1;
            *row("equal value, leading zeros") << locale << QByteArray("take 007") << QByteArray("take 7") << 0;
            *row("zero") << locale << QByteArray("take 0") << QByteArray("take 00") << 0;
            *row("zero before one") << locale << QByteArray("take 00") << QByteArray("take 1") << -1;
            *row("digits after other marks") << locale << QByteArray("a.txt") << QByteArray("a1.txt") << -1;
            *row("number then text") << locale << QByteArray("2b") << QByteArray("10a") << -1;
            *row("runs beyond 64 bits") << locale << QByteArray("n 99999999999999999999999")
                                        << QByteArray("n 100000000000000000000000") << -1;
            *row("longest name of digits")
                << locale << QByteArray(255, '9') << QByteArray("1" + QByteArray(254, '0')) << 1;
            *row("letter case ignored") << locale << QByteArray("shoot") << QByteArray("SHOOT") << 0;
            *row("case ignored before order") << locale << QByteArray("apple") << QByteArray("Banana") << -1;
            *row("prefix first") << locale << QByteArray("/p/CaptureOne") << QByteArray("/p/CaptureOne.zip") << -1;
            *row("bytes that are not UTF-8") << locale << QByteArray("/p/\xff\xfe") << QByteArray("/p/\xff\xfe") << 0;
        }
        // The locale decides what is not digits or case: é sorts with e in
        // English and after every ASCII letter in C.
        QTest::newRow("en_US accented letter")
            << "en_US.UTF-8" << QByteArray("\xc3\xa9lan") << QByteArray("zebra") << -1;
        // The same pair as in the row above with the opposite result, so an order that ignored the
        // locale would fail one of them.
        QTest::newRow("C accented letter") << "C.UTF-8" << QByteArray("\xc3\xa9lan") << QByteArray("zebra") << 1;
    }
    void compare()
    {
        QFETCH(QString, locale);
        QFETCH(QByteArray, a);
        QFETCH(QByteArray, b);
        QFETCH(int, order);
        QLocale::setDefault(QLocale(locale));
        // The fetched int named order hides the function, hence the leading ::.
        QCOMPARE(::order(a.toStdString(), b.toStdString()), order);
    }

    void sortsPaths_data()
    {
        QTest::addColumn<QString>("locale");
        for (const char *locale : locales)
            QTest::newRow(locale) << locale;
    }
    void sortsPaths()
    {
        QFETCH(QString, locale);
        QLocale::setDefault(QLocale(locale));
        // Sorted, this reads Shoot 1, SHOOT 1, the Shoot 2 folder, the Shoot 2 zip, shoot 3, Shoot
        // 10 and last the name that is not UTF-8.
        const std::vector<std::filesystem::path> paths = {
            "/p/Shoot 10/CaptureOne", "/p/shoot 3/CaptureOne.zip", "/p/Shoot 2/CaptureOne.zip", "/p/Shoot 2/CaptureOne",
            "/p/Shoot 1/CaptureOne",  "/p/\xff/CaptureOne",        "/p/SHOOT 1/CaptureOne",
        };
        // Equal paths (the two Shoot 1) keep their order.
        QCOMPARE(NaturalOrder::sorted(paths), (std::vector<std::size_t>{4, 6, 3, 2, 1, 0, 5}));
    }
};

TOLVANE_TEST_MAIN(NaturalOrderTest)
#include "tst_NaturalOrder.moc"
