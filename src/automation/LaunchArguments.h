#pragma once

#include <QString>

#include <optional>

class Settings;

// The -KEY VALUE pairs of the window's command line, checked before anything
// runs: a value its key can't take is refused, not read as the default.
namespace LaunchArguments {

// The sentence for standard error on the first pair refused, or on a key
// given no value; none when every pair is taken. Keys the window doesn't
// read pass.
std::optional<QString> refusal(const Settings &settings);

// Seconds as the TL… keys take them: a finite number, not negative.
std::optional<double> seconds(const QString &text);

} // namespace LaunchArguments
