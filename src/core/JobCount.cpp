/*
 * Reads and writes the job count setting and works out the number of items a run has in work.
 */
#include "core/JobCount.h"

#include <algorithm>

std::optional<JobCount> JobCount::fromRaw(QStringView raw)
{
    if (raw == u"auto")
        return automaticCount();
    bool number = false;
    // An empty text fails here, so front() and back() below aren't reached with one.
    const int n = raw.toInt(&number);
    // toInt takes a sign and surrounding spaces, which a count never has
    if (!number || n < 1 || n > most || !raw.front().isDigit() || !raw.back().isDigit())
        return std::nullopt;
    return JobCount{n, false};
}

QString JobCount::rawValue() const { return automatic ? QStringLiteral("auto") : QString::number(fixed); }

int JobCount::resolve(int cores, std::optional<bool> rotational) const
{
    if (!automatic)
        return fixed;
    // An unknown drive kind isn't equal to true and so counts as not spinning.
    if (rotational == true)
        return 1;
    // One core gives 2, three give 4, eight give 5.
    return std::clamp(cores + 1, 2, 5);
}
