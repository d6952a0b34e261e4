/*
 * Both answers rest on one lookup of TLOpen, so they agree for the same settings.
 */
#include "automation/AutomatedLaunch.h"

#include "platform/Settings.h"

namespace AutomatedLaunch {

bool isAutomated(const Settings &settings) { return folder(settings).has_value(); }

std::optional<QString> folder(const Settings &settings) { return settings.text(QStringLiteral("TLOpen")); }

} // namespace AutomatedLaunch
