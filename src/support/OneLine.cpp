/*
 * Looks for characters to escape first and returns the text as it is when there are none.
 */
#include "support/OneLine.h"

#include <algorithm>

QString oneLine(const QString &text)
{
    const auto isBreaking = [](char16_t c) { return c < 0x20 || c == 0x7F || c == 0x85 || c == 0x2028 || c == 0x2029; };
    if (std::none_of(text.begin(), text.end(), [&](QChar c) { return isBreaking(c.unicode()); }))
        return text;
    QString result;
    result.reserve(text.size() + 8);
    // A tab becomes \x09. A backslash already in the text is not escaped, so the result can't be
    // reliably turned back.
    for (const QChar c : text) {
        if (!isBreaking(c.unicode()))
            result += c;
        else if (c.unicode() < 0x100)
            result += QString::asprintf("\\x%02X", unsigned(c.unicode()));
        else
            result += QString::asprintf("\\u%04X", unsigned(c.unicode()));
    }
    return result;
}
