/*
 * Totals what a run produced and words it as one line. RunFigures::of walks the runner's run set
 * and reads each item's status from the model, so it must be called while both still describe that
 * run.
 */
#include "model/RunFigures.h"

#include "core/ModeWords.h"
#include "core/Saturating.h"
#include "model/ByteCountFormat.h"
#include "model/FooterText.h"

#include <QCoreApplication>

RunFigures RunFigures::of(const AppModel &model, const std::map<std::filesystem::path, std::int64_t> &zipSizes)
{
    RunFigures figures;
    if (ModeWords::of(model.mode()).readOnly) // nothing was made
        return figures;
    for (const SidecarItem &item : model.runner().items()) {
        // Failed and unreached items add nothing to either side, so before and after cover the
        // same items.
        const auto *done = model.statusOf(item.path).as<ItemStatus::Done>();
        if (!done)
            continue;
        ++figures.items;
        figures.files += item.fileCount;
        const auto zip = zipSizes.find(item.path);
        // An archive without a recorded size counts as 0 before, though its size after is still
        // added.
        figures.bytesBefore = saturatingAdd(figures.bytesBefore, item.kind == SidecarItem::Kind::archive
                                                                     ? (zip == zipSizes.end() ? 0 : zip->second)
                                                                     : item.byteSize);
        figures.bytesAfter = saturatingAdd(figures.bytesAfter, done->size);
    }
    return figures;
}

QString RunFigures::text(AppModel::Mode mode) const
{
    // The count of what was taken in the sentence itself: languages inflect the noun after "in".
    const bool unzip = mode == AppModel::Mode::unzip;
    const char *text = unzip ? QT_TRANSLATE_N_NOOP("RunFigures", "%1 in %Ln zip(s) → %2; %3 → %4")
                             : QT_TRANSLATE_N_NOOP("RunFigures", "%1 in %Ln folder(s) → %2; %3 → %4");
    // The opposite mode names the result: 3 zips unzipped read as 3 folders. Passing all four
    // texts to one arg call keeps a percent sign in one from being taken as a placeholder.
    return QCoreApplication::translate("RunFigures", text, nullptr, int(items))
        .arg(QCoreApplication::translate("RunFigures", "%Ln file(s)", nullptr, int(files)),
             FooterText::quantity(items, unzip ? AppModel::Mode::zip : AppModel::Mode::unzip),
             shownByteCount(bytesBefore), shownByteCount(bytesAfter));
}
