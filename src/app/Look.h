#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>

// The window's text styles and colours, made from the current palette and
// font so that a dark palette or a larger font carries through.
namespace Look {

bool isDark(const QPalette &palette);

QColor secondary(const QPalette &palette); // detail texts
QColor tertiary(const QPalette &palette);  // the pending circle, the empty state's box
QColor accent(const QPalette &palette);
QColor green(const QPalette &palette);
QColor red(const QPalette &palette);
QColor orange(const QPalette &palette);

QFont caption(const QFont &base);
QFont callout(const QFont &base);
QFont headline(const QFont &base);
QFont title3(const QFont &base);

} // namespace Look
