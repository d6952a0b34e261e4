#include "PrimaryButton.h"

#include <QEvent>

PrimaryButton::PrimaryButton(const QString &text, QWidget *parent) : QPushButton(text, parent) { restyle(); }

void PrimaryButton::changeEvent(QEvent *event)
{
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::ApplicationPaletteChange) // the sheet's own palette must not set it again
        restyle();
}

void PrimaryButton::restyle()
{
    // palette() roles in the sheet are read when it is set, so a new palette sets it again
    setStyleSheet(QStringLiteral(
        "PrimaryButton { background: palette(highlight); color: palette(highlighted-text); border: none;"
        " border-radius: 6px; padding: 5px 14px; font-weight: 600; }"
        "PrimaryButton:hover { background: palette(highlight); }"
        "PrimaryButton:pressed { background: palette(dark); }"
        "PrimaryButton:focus { border: 2px solid palette(window-text); padding: 3px 12px; }"
        "PrimaryButton:disabled { background: palette(midlight); color: palette(mid); }"));
}
