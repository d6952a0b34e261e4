/*
 * Turns a count with a unit letter into a span in hours and its translated wording, then judges
 * folders by that span. The constructor is private, so parse() and its two tests, the form and the
 * upper limit, stand before each span made from text.
 */
#include "cli/AgeLimit.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {

// A hundred years keeps now less the span inside the clock's range.
constexpr std::chrono::hours longest = std::chrono::days(36525);

} // namespace

std::optional<AgeLimit> AgeLimit::parse(const QString &text)
{
    // At most seven digits keep the count within the int that translate() takes below, and even
    // 9999999w is only 1,679,999,832 hours.
    static const QRegularExpression form(QStringLiteral("^([0-9]{1,7})([hdw])$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const qint64 count = match.captured(1).toLongLong();
    const QChar unit = match.captured(2).front();
    // The span always follows "within": a language that inflects it gives that form.
    const char *words = unit == u'h'   ? QT_TRANSLATE_N_NOOP("AgeLimit", "%Ln hour(s)")
                        : unit == u'd' ? QT_TRANSLATE_N_NOOP("AgeLimit", "%Ln day(s)")
                                       : QT_TRANSLATE_N_NOOP("AgeLimit", "%Ln week(s)");
    const std::chrono::hours span = count
                                    * (unit == u'h'   ? std::chrono::hours(1)
                                       : unit == u'd' ? std::chrono::hours(std::chrono::days(1))
                                                      : std::chrono::hours(std::chrono::weeks(1)));
    // The limit is 876,600 hours: 5217w is 876,456 and passes, 5218w is 876,624 and doesn't.
    if (span > longest)
        return std::nullopt;
    return AgeLimit(span, QCoreApplication::translate("AgeLimit", words, nullptr, int(count)));
}

bool AgeLimit::isRecent(const SidecarItem &item, std::chrono::system_clock::time_point now) const
{
    // A change exactly one span ago is not recent: with 12h at 20:00, 08:00 is old enough and
    // 08:01 is not.
    return item.kind == SidecarItem::Kind::folder && item.newestChange > now - span_;
}
