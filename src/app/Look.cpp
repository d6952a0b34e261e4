#include "app/Look.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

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

// `colour` as it shows on `background`, blended where it is translucent.
QColor drawn(const QColor &colour, const QColor &background) { return mixed(colour, background, colour.alphaF()); }

// The colour as given, made more opaque and then its lightness moved away
// from the backgrounds until it stands out by `ratio` against each of them.
QColor legible(QColor colour, std::initializer_list<QColor> backgrounds, double ratio)
{
    const auto worst = [&] {
        double least = 21;
        for (const QColor &background : backgrounds)
            least = std::min(least, contrast(drawn(colour, background), background));
        return least;
    };
    while (colour.alphaF() < 1 && worst() < ratio)
        colour.setAlphaF(std::min(1.0f, colour.alphaF() + 0.05f));
    const bool darken = luminance(*backgrounds.begin()) > 0.18;
    for (int step = 0; step < 40 && worst() < ratio; ++step)
        colour = darken ? colour.darker(110) : colour.lighter(110);
    return colour;
}

QColor legible(const QColor &colour, const QPalette &palette, double ratio)
{
    return legible(colour, {palette.color(QPalette::Base), palette.color(QPalette::Window)}, ratio);
}

} // namespace

QPalette readable(QPalette palette)
{
    // Some looks dim an inactive window's text below what reads; the disabled
    // group stays faint on purpose.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        const auto fix = [&](QPalette::ColorRole text, QPalette::ColorRole on, QPalette::ColorRole alsoOn) {
            palette.setColor(group, text,
                             legible(palette.color(group, text),
                                     {palette.color(group, on), palette.color(group, alsoOn)}, textContrast));
        };
        fix(QPalette::WindowText, QPalette::Window, QPalette::Window);
        fix(QPalette::Text, QPalette::Base, QPalette::AlternateBase);
        fix(QPalette::ButtonText, QPalette::Button, QPalette::Button);
        fix(QPalette::PlaceholderText, QPalette::Base, QPalette::Window);
    }
    return palette;
}

QColor behind(const QColor &background, const QColor &text) { return legible(background, {text}, textContrast); }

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

QColor secondary(const QPalette &palette) { return legible(faded(palette, 0.62), palette, textContrast); }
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
