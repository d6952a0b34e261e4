#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>

// The window's text styles and colours, made from the current palette and
// font so that a dark palette or a larger font carries through.
namespace Look {

// The least contrast of text with its background, as the accessibility
// guidelines ask of text of ordinary size.
constexpr double textContrast = 4.5;

bool isDark(const QPalette &palette);

// The contrast ratio of two opaque colours, 1 to 21, as the accessibility
// guidelines measure it.
double contrast(const QColor &a, const QColor &b);
// `top` drawn over `bottom` at `opacity`.
QColor mixed(const QColor &top, const QColor &bottom, double opacity);

// The palette with every text role, active and inactive, raised to
// textContrast against what it is drawn on.
QPalette readable(QPalette palette);
// A fill for `text` to stand on at textContrast, from `background`.
QColor behind(const QColor &background, const QColor &text);

QColor secondary(const QPalette &palette); // detail texts, at textContrast
QColor tertiary(const QPalette &palette); // the pending circle, the empty state's box
// The palette's highlight, lightened or darkened to stand out as a symbol.
QColor accent(const QPalette &palette);
// Signal hues, made light or dark enough to read on the palette's base and
// window: red and orange as text, green as a symbol.
QColor green(const QPalette &palette);
QColor red(const QPalette &palette);
QColor orange(const QPalette &palette);

QFont caption(const QFont &base);
QFont callout(const QFont &base);
QFont headline(const QFont &base);
QFont title3(const QFont &base);

} // namespace Look
