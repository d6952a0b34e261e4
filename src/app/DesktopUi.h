#pragma once

#include "support/Diagnostics.h"

class QWidget;

// The diagnostics' alerts, clipboard and file manager, as real dialogs over
// the window and the desktop's own clipboard and file manager.
namespace DesktopUi {

Diagnostics::Ui forWindow(QWidget *window);

// Replaces the clipboard's content by plain text.
void copyText(const QString &text);

} // namespace DesktopUi
