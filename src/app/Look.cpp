#include "app/Look.h"

#include <algorithm>
#include <cmath>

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

double luminance(const QColor &colour)
{
    const auto linear = [](float channel) {
        return channel <= 0.04045f ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

// The hue as given, its lightness moved away from the background until it
// stands out by `ratio` against both the base and the window.
QColor legible(QColor colour, const QPalette &palette, double ratio)
{
    const QColor base = palette.color(QPalette::Base), window = palette.color(QPalette::Window);
    const bool darken = luminance(window) > 0.18;
    for (int step = 0; step < 20 && std::min(contrast(colour, base), contrast(colour, window)) < ratio; ++step)
        colour = darken ? colour.darker(110) : colour.lighter(110);
    return colour;
}

} // namespace

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor mixed(const QColor &top, const QColor &bottom, double opacity)
{
    const auto mix = [opacity](float t, float b) { return float(opacity * t + (1 - opacity) * b); };
    const QColor t = top.toRgb(), b = bottom.toRgb();
    return QColor::fromRgbF(mix(t.redF(), b.redF()), mix(t.greenF(), b.greenF()), mix(t.blueF(), b.blueF()));
}

bool isDark(const QPalette &palette) { return palette.color(QPalette::Window).lightness() < 128; }

QColor secondary(const QPalette &palette) { return faded(palette, 0.62); }
QColor tertiary(const QPalette &palette) { return faded(palette, 0.32); }
// Some dark schemes pick an accent too deep to see on their own window.
QColor accent(const QPalette &palette) { return legible(palette.color(QPalette::Highlight), palette, 3.0); }

// The system colours of the other desktop, each in its light and dark form,
// the starting points.
QColor green(const QPalette &palette)
{
    return legible(isDark(palette) ? QColor(48, 209, 88) : QColor(40, 167, 69), palette, 3.0);
}
QColor red(const QPalette &palette)
{
    return legible(isDark(palette) ? QColor(255, 105, 97) : QColor(215, 0, 21), palette, 4.5);
}
QColor orange(const QPalette &palette)
{
    return legible(isDark(palette) ? QColor(255, 179, 64) : QColor(201, 52, 0), palette, 4.5);
}

QFont caption(const QFont &base) { return scaled(base, 0.85); }
QFont callout(const QFont &base) { return scaled(base, 0.95); }
QFont headline(const QFont &base) { return scaled(base, 1.0, QFont::Bold); }
QFont title3(const QFont &base) { return scaled(base, 1.3, QFont::DemiBold); }

} // namespace Look
