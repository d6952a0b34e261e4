#include "support/Duration.h"

#include <QLocale>

namespace Duration {

QString logDescription(std::chrono::nanoseconds duration)
{
    const double s = std::chrono::duration<double>(duration).count();
    if (s < 1)
        return QStringLiteral("%1 ms").arg(qint64(s * 1000));
    if (s < 10)
        return QStringLiteral("%1 s").arg(QLocale().toString(s, 'f', 1));
    const qint64 n = qint64(s);
    if (n < 60)
        return QStringLiteral("%1 s").arg(n);
    if (n < 3600)
        return QString::asprintf("%d min %02d s", int(n / 60), int(n % 60));
    return QString::asprintf("%lld hr %02d min", n / 3600, int(n % 3600 / 60));
}

} // namespace Duration
