#pragma once

#include "model/ItemRow.h"

#include <QFont>
#include <QRect>
#include <QStringList>

#include <optional>
#include <vector>

// Where each part of a row goes at a given width: computed the same way for
// the row's height and for drawing it.
struct ItemRowLayout {
    struct Text {
        QRect rect;
        QStringList lines; // wrapped, the last one elided when cut
        ItemRow::Tone tone = ItemRow::Tone::secondary;
    };
    enum class Accessory { none, bar, retry };

    QRect icon;
    QRect name;
    QString nameText; // elided at the head
    std::vector<Text> detail;
    std::optional<Text> beside;
    Accessory accessory = Accessory::none;
    QRect accessoryRect;
    int height = 0;

    // `rect`: the row's rectangle (its width is what counts for the height).
    // `forHeight`: only the height is wanted, so one-line texts are not cut
    // to fit: the list asks this of every row when it lays them out.
    static ItemRowLayout make(const QString &name, const ItemStatus &status, const ItemRow::Detail &detail,
                              const QRect &rect, const QFont &font, bool forHeight = false);

    static QFont detailFont(const QFont &font);
    // The Retry button's size in this font.
    static QSize retrySize(const QFont &font);
};
