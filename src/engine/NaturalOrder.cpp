#include "engine/NaturalOrder.h"

#include <QCollator>
#include <QString>

#include <algorithm>
#include <numeric>

namespace {

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Writes every run of ASCII digits as its count of significant digits (three
// digits wide) followed by those digits, so that even a plain collation
// orders the runs by value: Qt's collator ignores numeric mode in the C
// locale, the default on servers. Names hold at most 255 bytes, so three
// digits always hold the count.
QString key(const std::filesystem::path &path)
{
    const std::string &bytes = path.native();
    const QString text = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    QString key;
    key.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size();) {
        if (!isAsciiDigit(text[i])) {
            key += text[i++];
            continue;
        }
        while (i < text.size() && text[i] == u'0')
            ++i;
        qsizetype end = i;
        while (end < text.size() && isAsciiDigit(text[end]))
            ++end;
        key += QString::number(end - i).rightJustified(3, u'0');
        key += QStringView(text).mid(i, end - i);
        i = end;
    }
    return key;
}

} // namespace

namespace NaturalOrder {

std::vector<std::size_t> sorted(const std::vector<std::filesystem::path> &paths, const QLocale &locale)
{
    // Each path is decoded once, not once per comparison.
    QStringList keys;
    keys.reserve(qsizetype(paths.size()));
    for (const std::filesystem::path &path : paths)
        keys << key(path);

    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // For digits of other scripts; ASCII runs are keyed as well.
    collator.setNumericMode(true);

    std::vector<std::size_t> order(paths.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return collator.compare(keys[qsizetype(a)], keys[qsizetype(b)]) < 0;
    });
    return order;
}

} // namespace NaturalOrder
