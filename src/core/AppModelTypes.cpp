/*
 * Reads a mode's raw word back by trying each of allModes against rawValue(), with nullopt for a
 * word that matches none.
 */
#include "AppModelTypes.h"

QString AppModelTypes::rawValue(Mode mode)
{
    return mode == Mode::zip ? QStringLiteral("zip") : QStringLiteral("unzip");
}

std::optional<AppModelTypes::Mode> AppModelTypes::modeFromRaw(QStringView raw)
{
    for (Mode mode : allModes) {
        if (raw == rawValue(mode))
            return mode;
    }
    return std::nullopt;
}
