#pragma once

#include <QString>

#include <optional>

class Settings;

// Whether a script drives this launch: it names a folder to open (TLOpen).
// Such a launch runs on its own: no focus taken, no other instance, no
// update check.
namespace AutomatedLaunch {

bool isAutomated(const Settings &settings);
// The folder as the script wrote it; none for a launch by the user.
std::optional<QString> folder(const Settings &settings);

} // namespace AutomatedLaunch
