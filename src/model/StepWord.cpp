/*
 * Maps an item's status to a lower-case word for the log; only the working step depends on the
 * mode, and any status not listed reads as "starting".
 */
#include "model/StepWord.h"

#include "core/ModeWords.h"

QString stepWord(AppModelTypes::Mode mode, const ItemStatus &status)
{
    if (status.is<ItemStatus::Working>())
        return ModeWords::of(mode).doing.toLower();
    if (status.is<ItemStatus::Checking>())
        return QStringLiteral("checking");
    if (status.is<ItemStatus::Removing>())
        return QStringLiteral("removing");
    return QStringLiteral("starting");
}
