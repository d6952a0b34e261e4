#pragma once

#include <QColor>
#include <QIcon>
#include <QPalette>

#include <functional>

// The window's symbols. Controls take the desktop theme's icon when it has
// one; everything else, and every symbol a theme lacks, is drawn from the
// bundled outlines in the colour asked for, read afresh at each drawing so
// that a change of palette carries through.
namespace Icons {

enum class Symbol {
    folderFill, // the chosen folder, in the header
    archiveBox, // the empty state
    arrowClockwise, // Rescan, Retry
    checkmarkCircle, // nothing found
    checkmarkCircleFill, // a done item
    circle, // a pending item
    warningFill, // a failed item
    docText, // the report menu
};

using Tint = std::function<QColor()>;

// The theme's icon for the controls' symbols, else the outline in `tint`.
QIcon themed(Symbol symbol, Tint tint);
// Always the bundled outline, in `tint`: for symbols whose colour says something.
QIcon tinted(Symbol symbol, Tint tint);

// The colour of a palette role of the application, at the time of drawing.
Tint role(QPalette::ColorRole role);

} // namespace Icons
