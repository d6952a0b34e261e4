/*
 * Turns an AfterZip value into a raw word and back, and into a label for the mode. The way back
 * tries every value against rawValue(), and label() and shownLabel() draw on the same phrases, one
 * in English and one translated.
 */
#include "core/AfterZip.h"

#include <QCoreApplication>

QString rawValue(AfterZip after)
{
    switch (after) {
    case AfterZip::delete_: return QStringLiteral("delete");
    case AfterZip::trash: return QStringLiteral("trash");
    case AfterZip::keep: break;
    }
    // Reached by keep, and by a value outside the enum, which so ends as the choice that leaves
    // the source alone.
    return QStringLiteral("keep");
}

std::optional<AfterZip> afterZipFromRaw(QStringView raw)
{
    // Case and spaces count: "delete" is found, "Delete" isn't and gives nullopt.
    for (AfterZip after : AfterZipValues::all) {
        if (raw == rawValue(after))
            return after;
    }
    return std::nullopt;
}

namespace {

// Whole phrases, by mode and action, so that a language can place the object where it belongs.
const char *phrase(AfterZip after, AppModelTypes::Mode mode)
{
    const bool unzip = mode == AppModelTypes::Mode::unzip;
    switch (after) {
    case AfterZip::delete_:
        return unzip ? QT_TRANSLATE_NOOP("AfterZip", "Delete zips") : QT_TRANSLATE_NOOP("AfterZip", "Delete originals");
    case AfterZip::trash:
        return unzip ? QT_TRANSLATE_NOOP("AfterZip", "Move zips to Trash")
                     : QT_TRANSLATE_NOOP("AfterZip", "Move originals to Trash");
    case AfterZip::keep: break;
    }
    return unzip ? QT_TRANSLATE_NOOP("AfterZip", "Keep zips") : QT_TRANSLATE_NOOP("AfterZip", "Keep originals");
}

} // namespace

// Doesn't go through the translator, so the text is English whatever the user's language.
QString label(AfterZip after, AppModelTypes::Mode mode) { return QString::fromUtf8(phrase(after, mode)); }

QString shownLabel(AfterZip after, AppModelTypes::Mode mode)
{
    // Looks the phrase up under the same context its macros name; a differing one would leave it
    // in English.
    return QCoreApplication::translate("AfterZip", phrase(after, mode));
}
