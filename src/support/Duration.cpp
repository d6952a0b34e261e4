/*
 * Picks the unit by the size of the duration, in one function that both public calls share. They
 * differ only in the function pointer that fetches the text, so thresholds and cutting are the
 * same in the log and on screen.
 */
#include "support/Duration.h"

#include <QCoreApplication>
#include <QLocale>

namespace Duration {
namespace {

using Language = QString (*)(const char *);

QString english(const char *text) { return QString::fromUtf8(text); }
QString translated(const char *text) { return QCoreApplication::translate("Duration", text); }

QString describe(std::chrono::nanoseconds duration, Language say)
{
    const double s = std::chrono::duration<double>(duration).count();
    if (s < 1)
        return say(QT_TRANSLATE_NOOP("Duration", "%1 ms")).arg(qint64(s * 1000));
    if (s < 10)
        return say(QT_TRANSLATE_NOOP("Duration", "%1 s")).arg(QLocale().toString(s, 'f', 1));
    // From here on, fractions are cut, not rounded: 59.9 s reads "59 s".
    const qint64 n = qint64(s);
    if (n < 60)
        return say(QT_TRANSLATE_NOOP("Duration", "%1 s")).arg(n);
    const QChar zero(u'0');
    if (n < 3600)
        return say(QT_TRANSLATE_NOOP("Duration", "%1 min %2 s")).arg(n / 60).arg(n % 60, 2, 10, zero);
    // Leftover seconds are dropped: 90,061 s gives 90,061 / 3600 = 25 and 61 / 60 = 1, "25 hr 01
    // min".
    return say(QT_TRANSLATE_NOOP("Duration", "%1 hr %2 min")).arg(n / 3600).arg(n % 3600 / 60, 2, 10, zero);
}

} // namespace

QString logDescription(std::chrono::nanoseconds duration) { return describe(duration, english); }

QString shownDescription(std::chrono::nanoseconds duration) { return describe(duration, translated); }

} // namespace Duration
