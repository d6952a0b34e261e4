#include "NaturalOrder.h"

#include <QString>

#include <algorithm>

namespace {

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

qsizetype longestDigitRun(const QString &text)
{
    qsizetype longest = 0;
    qsizetype run = 0;
    for (QChar c : text) {
        run = isAsciiDigit(c) ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

// Zero-pads every run of ASCII digits to width, so that a plain collation
// already orders the runs by value: Qt's collator ignores numeric mode in
// the C locale, the default on servers.
QString padDigitRuns(const QString &text, qsizetype width)
{
    QString padded;
    padded.reserve(text.size() + width);
    for (qsizetype i = 0; i < text.size();) {
        if (!isAsciiDigit(text[i])) {
            padded += text[i++];
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && isAsciiDigit(text[end]))
            ++end;
        padded += QString(width - (end - i), u'0');
        padded += QStringView(text).mid(i, end - i);
        i = end;
    }
    return padded;
}

QString text(const std::filesystem::path &path)
{
    const std::string &bytes = path.native();
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

} // namespace

NaturalOrder::NaturalOrder(const QLocale &locale) : collator_(locale)
{
    collator_.setCaseSensitivity(Qt::CaseInsensitive);
    // Digits of other scripts; ASCII runs are padded as well.
    collator_.setNumericMode(true);
}

int NaturalOrder::compare(const std::filesystem::path &a, const std::filesystem::path &b) const
{
    const QString x = text(a);
    const QString y = text(b);
    const qsizetype width = std::max(longestDigitRun(x), longestDigitRun(y));
    return collator_.compare(padDigitRuns(x, width), padDigitRuns(y, width));
}
