#include "core/AfterZip.h"

#include "core/ModeWords.h"

QString rawValue(AfterZip after)
{
    switch (after) {
    case AfterZip::delete_: return QStringLiteral("delete");
    case AfterZip::trash: return QStringLiteral("trash");
    case AfterZip::keep: break;
    }
    return QStringLiteral("keep");
}

std::optional<AfterZip> afterZipFromRaw(QStringView raw)
{
    for (AfterZip after : AfterZipValues::all) {
        if (raw == rawValue(after))
            return after;
    }
    return std::nullopt;
}

QString label(AfterZip after, AppModelTypes::Mode mode)
{
    const QString &noun = ModeWords::of(mode).originals;
    switch (after) {
    case AfterZip::delete_: return QStringLiteral("Delete %1").arg(noun);
    case AfterZip::trash: return QStringLiteral("Move %1 to Trash").arg(noun);
    case AfterZip::keep: break;
    }
    return QStringLiteral("Keep %1").arg(noun);
}
