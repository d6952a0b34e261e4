#pragma once

#include <QLocale>

namespace Translations {

// Puts Qt's own texts and Tolvane's in the locale's language in front of the
// application; English plurals come from the English file, so it is always
// loaded underneath. The system's messages (strerror) stay English, as the
// log they go into does. Call once, after the application object exists.
void install(const QLocale &locale = QLocale::system());

} // namespace Translations
