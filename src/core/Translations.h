#pragma once

#include <QLocale>
#include <QString>

#include <cstdint>
#include <optional>

namespace Translations {

// Puts Qt's own texts and Tolvane's in the locale's language in front of the
// application; English plurals come from the English file, so it is always
// loaded underneath. The system's messages (strerror) stay English, as the
// log they go into does. Call once, after the application object exists.
void install(const QLocale &locale = QLocale::system());

// A text of ours in English whatever language is installed, with the English
// plural for `count` where it has one; its %n stays for the caller.
QString english(const char *context, const char *text, std::optional<std::int64_t> count = std::nullopt);

} // namespace Translations
