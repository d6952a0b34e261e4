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
    // the palette's own pair, made to go together
    const QColor accent = palette.color(QPalette::Highlight);
    const QColor window = palette.color(QPalette::Window);
    // hover: a step lighter on a dark window, darker on a light one; held down: darker
    const QColor hover = Look::isDark(palette) ? accent.lighter(112) : accent.darker(110);
    const QColor pressed = accent.darker(125);
    const QColor idle = Look::mixed(palette.color(QPalette::WindowText), window, 0.10);
    const QColor idleText = disabledText(palette.color(QPalette::WindowText), idle);
    setStyleSheet(QStringLiteral("PrimaryButton { background: %1; color: %2; border: none;"
                                 " border-radius: 6px; padding: 5px 14px; font-weight: 600; }"
                                 "PrimaryButton:hover { background: %3; }"
                                 "PrimaryButton:pressed { background: %4; }"
                                 "PrimaryButton:focus { border: 2px solid %7; padding: 3px 12px; }"
                                 "PrimaryButton:disabled { background: %5; color: %6; }")
                      .arg(accent.name(), palette.color(QPalette::HighlightedText).name(), hover.name(), pressed.name(),
                           idle.name(), idleText.name(), palette.color(QPalette::WindowText).name()));
}
