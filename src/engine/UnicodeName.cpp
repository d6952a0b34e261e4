/*
 * Brings names to one composed form so that equal text has equal bytes; ASCII has nothing to
 * compose and skips the conversion.
 */
#include "engine/UnicodeName.h"

#include <QString>

#include <algorithm>

namespace UnicodeName {

std::string normalised(std::string name)
{
    if (std::all_of(name.begin(), name.end(), [](unsigned char c) { return c < 0x80; }))
        return name;
    return QString::fromUtf8(name.data(), qsizetype(name.size()))
        .normalized(QString::NormalizationForm_C)
        .toStdString();
}

} // namespace UnicodeName
