#include "Look.h"

namespace Look {
namespace {

QColor faded(const QPalette &palette, double opacity)
{
    QColor text = palette.color(QPalette::WindowText);
    text.setAlphaF(float(opacity));
    return text;
}

QFont scaled(const QFont &base, double factor, QFont::Weight weight = QFont::Normal)
{
    QFont font = base;
    if (base.pointSizeF() > 0)
        font.setPointSizeF(base.pointSizeF() * factor);
    else
        font.setPixelSize(qRound(base.pixelSize() * factor));
    font.setWeight(weight);
    return font;
}

} // namespace

bool isDark(const QPalette &palette) { return palette.color(QPalette::Window).lightness() < 128; }

QColor secondary(const QPalette &palette) { return faded(palette, 0.62); }
QColor tertiary(const QPalette &palette) { return faded(palette, 0.32); }
QColor accent(const QPalette &palette) { return palette.color(QPalette::Highlight); }

// The system colours of the other desktop, each in its light and dark form.
QColor green(const QPalette &palette) { return isDark(palette) ? QColor(48, 209, 88) : QColor(40, 167, 69); }
QColor red(const QPalette &palette) { return isDark(palette) ? QColor(255, 105, 97) : QColor(215, 0, 21); }
QColor orange(const QPalette &palette) { return isDark(palette) ? QColor(255, 179, 64) : QColor(201, 52, 0); }

QFont caption(const QFont &base) { return scaled(base, 0.85); }
QFont callout(const QFont &base) { return scaled(base, 0.95); }
QFont headline(const QFont &base) { return scaled(base, 1.0, QFont::Bold); }
QFont title3(const QFont &base) { return scaled(base, 1.3, QFont::DemiBold); }

} // namespace Look
