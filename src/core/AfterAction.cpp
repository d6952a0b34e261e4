/*
 * Gives each after-action its two kinds of text: a raw word that can be read back, and a label
 * worded for the mode. Reading back compares against rawValue(), so both directions share one
 * spelling, and both labels come from the one phrase table.
 */
#include "core/AfterAction.h"

#include <QCoreApplication>

QString rawValue(AfterAction after)
{
    switch (after) {
    case AfterAction::delete_: return QStringLiteral("delete");
    case AfterAction::trash: return QStringLiteral("trash");
    case AfterAction::keep: break;
    }
    // Keep leaves the switch to end here, so a value outside the enum also reads as the action
    // that removes nothing.
    return QStringLiteral("keep");
}

std::optional<AfterAction> afterActionFromRaw(QStringView raw)
{
    // The match is exact: "trash" is found, while "Trash" or an empty text gives nullopt and the
    // caller decides what that means.
    for (AfterAction after : AfterActionValues::all) {
        if (raw == rawValue(after))
            return after;
    }
    return std::nullopt;
}

namespace {

// Whole phrases, by mode and action, so that a language can place the object where it belongs.
const char *phrase(AfterAction after, AppModelTypes::Mode mode)
{
    const bool unzip = mode == AppModelTypes::Mode::unzip;
    switch (after) {
    case AfterAction::delete_:
        return unzip ? QT_TRANSLATE_NOOP("AfterAction", "Delete zips") : QT_TRANSLATE_NOOP("AfterAction", "Delete originals");
    case AfterAction::trash:
        return unzip ? QT_TRANSLATE_NOOP("AfterAction", "Move zips to Trash")
                     : QT_TRANSLATE_NOOP("AfterAction", "Move originals to Trash");
    case AfterAction::keep: break;
    }
    return unzip ? QT_TRANSLATE_NOOP("AfterAction", "Keep zips") : QT_TRANSLATE_NOOP("AfterAction", "Keep originals");
}

} // namespace

// The source phrase untranslated, so it reads the same in any language.
QString label(AfterAction after, AppModelTypes::Mode mode) { return QString::fromUtf8(phrase(after, mode)); }

QString shownLabel(AfterAction after, AppModelTypes::Mode mode)
{
    // The context has to be the one named in phrase()'s macros, or the lookup finds nothing and
    // returns the English text.
    return QCoreApplication::translate("AfterAction", phrase(after, mode));
}
