#include "app/PrimaryButton.h"

#include "app/Look.h"

#include <QApplication>
#include <QEvent>

namespace {

// The faintest text on `background` that still reads: at least 3:1.
QColor disabledText(const QColor &text, const QColor &background)
{
    double opacity = 0.5;
    while (opacity < 1 && Look::contrast(Look::mixed(text, background, opacity), background) < 3.2)
        opacity += 0.05;
    return Look::mixed(text, background, std::min(opacity, 1.0));
}

} // namespace

PrimaryButton::PrimaryButton(const QString &text, QWidget *parent) : QPushButton(text, parent) { restyle(); }

void PrimaryButton::changeEvent(QEvent *event)
{
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::ApplicationPaletteChange || event->type() == QEvent::ThemeChange)
        restyle(); // the sheet's own palette must not set it again
}

void PrimaryButton::restyle()
{
    const QPalette palette = QApplication::palette();
    // the palette's own pair, the fill deepened where the text would not read on it
    const QColor text = palette.color(QPalette::HighlightedText);
    const QColor accent = Look::behind(palette.color(QPalette::Highlight), text);
    const QColor window = palette.color(QPalette::Window);
    // hover: a step lighter on a dark window, darker on a light one; held down: darker
    const QColor hover = Look::behind(Look::isDark(palette) ? accent.lighter(112) : accent.darker(110), text);
    const QColor pressed = Look::behind(accent.darker(125), text);
    const QColor idle = Look::mixed(palette.color(QPalette::WindowText), window, 0.10);
    const QColor idleText = disabledText(palette.color(QPalette::WindowText), idle);
    setStyleSheet(QStringLiteral("PrimaryButton { background: %1; color: %2; border: none;"
                                 " border-radius: 6px; padding: 5px 14px; font-weight: 600; }"
                                 "PrimaryButton:hover { background: %3; }"
                                 "PrimaryButton:pressed { background: %4; }"
                                 "PrimaryButton:focus { border: 2px solid %7; padding: 3px 12px; }"
                                 "PrimaryButton:disabled { background: %5; color: %6; }")
                      .arg(accent.name(), text.name(), hover.name(), pressed.name(), idle.name(), idleText.name(),
                           palette.color(QPalette::WindowText).name()));
}
