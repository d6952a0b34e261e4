/*
 * Writes byte and file counts as short text in decimal units, where 1 KB is 1000 bytes. scaled
 * picks the unit and rounds the number for both byte formats; byteCountText adds fixed English
 * words, while shownByteCount translates them. Both write the digits from a kilobyte up by the
 * given locale.
 */
#include "model/ByteCountFormat.h"

#include <QCoreApplication>

#include <array>
#include <cmath>
#include <utility>

namespace {

struct Unit {
    const char *name;
    int decimals;
};

// In rising order, each 1000 times the one before, because scaled divides once per entry.
constexpr std::array units{
    Unit{QT_TRANSLATE_NOOP("ByteCount", "KB"), 0}, Unit{QT_TRANSLATE_NOOP("ByteCount", "MB"), 1},
    Unit{QT_TRANSLATE_NOOP("ByteCount", "GB"), 2}, Unit{QT_TRANSLATE_NOOP("ByteCount", "TB"), 2},
    Unit{QT_TRANSLATE_NOOP("ByteCount", "PB"), 2}, Unit{QT_TRANSLATE_NOOP("ByteCount", "EB"), 2}};

// The default of -1 is Qt's sign for a text without a count; with a real count, %n is filled in
// and the plural form chosen.
QString say(const char *text, int n = -1) { return QCoreApplication::translate("ByteCount", text, nullptr, n); }

// The number and its unit, from a kilobyte up.
std::pair<QString, const char *> scaled(std::int64_t bytes, const QLocale &locale)
{
    double value = double(bytes);
    for (size_t i = 0; i < units.size(); ++i) {
        value /= 1000.0;
        const double scale = std::pow(10.0, units[i].decimals);
        // Rounding comes before the choice of unit. 1,234,567 gives 1235 in KB, which is too
        // large, then 1.234567 in MB, rounded to 1.2.
        const double rounded = std::round(value * scale) / scale;
        // 999,999 bytes is "1 MB", not "1,000 KB".
        if (rounded < 1000.0 || i + 1 == units.size()) {
            QString number = locale.toString(rounded, 'f', units[i].decimals);
            // Drops zeros after the decimal point only, then a point left bare: "2.50" becomes
            // "2.5" and "2.00" becomes "2".
            if (units[i].decimals > 0) {
                const QString point = locale.decimalPoint();
                while (number.endsWith(locale.zeroDigit()) && number.contains(point))
                    number.chop(locale.zeroDigit().size());
                if (number.endsWith(point))
                    number.chop(point.size());
            }
            return std::pair{number, units[i].name};
        }
    }
    Q_UNREACHABLE();
}

} // namespace

QString byteCountText(std::int64_t bytes, const QLocale &locale)
{
    // Negative counts read as zero too.
    if (bytes <= 0)
        return QStringLiteral("Zero KB");
    if (bytes == 1)
        return QStringLiteral("1 byte");
    if (bytes < 1000)
        return QStringLiteral("%1 bytes").arg(bytes);
    const auto [number, unit] = scaled(bytes, locale);
    return number + QLatin1Char(' ') + QLatin1String(unit);
}

QString shownByteCount(std::int64_t bytes, const QLocale &locale)
{
    if (bytes <= 0)
        return say(QT_TRANSLATE_NOOP("ByteCount", "Zero KB"));
    // Below 1000 the count fits an int, which is what Qt takes for plurals.
    if (bytes < 1000)
        return say(QT_TRANSLATE_N_NOOP("ByteCount", "%n byte(s)"), int(bytes));
    const auto [number, unit] = scaled(bytes, locale);
    return number + QLatin1Char(' ') + say(unit);
}

QString fileCountText(std::int64_t count, const QLocale &locale) { return locale.toString(qlonglong(count)); }
