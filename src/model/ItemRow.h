#pragma once

#include "core/AfterAction.h"
#include "core/ItemStatus.h"
#include "core/SidecarItem.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

// What one row of the item list says: the values the list hands it, and the
// texts made from them. Pure functions of the values and the time of drawing.
namespace ItemRow {

struct Values {
    QString name;
    SidecarItem item;
    ItemStatus status;
    QDateTime lastActivity;
    AfterAction after = AfterAction::delete_;
    bool canRetry = false;
    bool checking = false; // the run proves zips and changes nothing
};

// How a line of the detail is coloured.
enum class Tone { secondary, orange, red };

struct Line {
    QString text;
    Tone tone = Tone::secondary;
    int maxLines = 1;
};

// The detail under the name. `beside`: the counterpart note of a pending
// item, drawn on the same line to the right of the first line.
struct Detail {
    std::vector<Line> lines;
    std::optional<Line> beside;
};

// "45s", "2m 5s", "1h 5s": whole units, the zero ones left out.
QString format(std::int64_t seconds);

// Whole seconds since the last sign of progress; never negative.
std::int64_t quietSeconds(const QDateTime &lastActivity, const QDateTime &now);

Detail detail(const Values &values, const QDateTime &now, const QLocale &locale = QLocale());

// What a screen reader hears under the row's name: its state in words,
// then the detail's lines, where the icon and colours say it to the eye.
QStringList spoken(const Values &values, const Detail &detail);

// What a pending item will replace beside it, or that it stands for what a
// removal cut short left, drawn beside its first line; none when nothing
// is there.
std::optional<Line> counterpartNote(const SidecarItem &item);

// The bar's value for a working item, capped at the item's count.
std::int64_t shownCount(const Values &values);

bool inWork(const ItemStatus &status);

} // namespace ItemRow
