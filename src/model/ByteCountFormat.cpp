#include "model/ByteCountFormat.h"

#include <array>
#include <cmath>

namespace {

struct Unit {
    const char *name;
    int decimals;
};

constexpr std::array units{Unit{"KB", 0}, Unit{"MB", 1}, Unit{"GB", 2}, Unit{"TB", 2}, Unit{"PB", 2}, Unit{"EB", 2}};

} // namespace

QString byteCountText(std::int64_t bytes, const QLocale &locale)
{
    if (bytes <= 0)
        return QStringLiteral("Zero KB");
    if (bytes == 1)
        return QStringLiteral("1 byte");
    if (bytes < 1000)
        return QStringLiteral("%1 bytes").arg(bytes);

    double value = double(bytes);
    for (size_t i = 0; i < units.size(); ++i) {
        value /= 1000.0;
        const double scale = std::pow(10.0, units[i].decimals);
        const double rounded = std::round(value * scale) / scale;
        // 999,999 bytes is "1 MB", not "1,000 KB".
        if (rounded < 1000.0 || i + 1 == units.size()) {
            QString number = locale.toString(rounded, 'f', units[i].decimals);
            if (units[i].decimals > 0) {
                const QString point = locale.decimalPoint();
                while (number.endsWith(locale.zeroDigit()) && number.contains(point))
                    number.chop(locale.zeroDigit().size());
                if (number.endsWith(point))
                    number.chop(point.size());
            }
            return number + QLatin1Char(' ') + QLatin1String(units[i].name);
        }
    }
    Q_UNREACHABLE();
}

QString fileCountText(std::int64_t count, const QLocale &locale) { return locale.toString(qlonglong(count)); }
