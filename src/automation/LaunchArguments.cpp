/*
 * Checks the command line's pairs one after another and turns the first bad one into a translated
 * sentence. A key goes to RunChoices first and to the automation keys after that; one that neither
 * knows passes. The launch reads its TL… times through the same seconds(), so both agree on what
 * counts as a time.
 */
#include "automation/LaunchArguments.h"

#include "core/ModeWords.h"
#include "core/RunChoices.h"
#include "platform/Settings.h"

#include <QCoreApplication>

#include <cmath>

namespace LaunchArguments {
namespace {

// What an automation key takes; none for a key of another.
std::optional<RunChoices::Takes> automationTakes(const QString &key, const QString &value)
{
    using Takes = RunChoices::Takes;
    // Only an empty path is refused; whether it exists isn't looked at here.
    if (key == u"TLOpen" || key == u"TLStatusLog")
        return Takes{QStringLiteral("PATH"), !value.isEmpty()};
    if (key == u"TLAutoStart" || key == u"TLQuitWhenDone" || key == u"TLActivate")
        return Takes{QStringLiteral("YES|NO"), SettingsStore::booleanOf(value).has_value()};
    if (key == u"TLCancelAfter" || key == u"TLStepDelay")
        return Takes{QStringLiteral("SECONDS"), seconds(value).has_value()};
    if (key == u"TLMode")
        return Takes{QStringLiteral("zip|unzip"), value == ModeWords::of(AppModelTypes::Mode::zip).raw
                                                      || value == ModeWords::of(AppModelTypes::Mode::unzip).raw};
    return std::nullopt;
}

} // namespace

std::optional<QString> refusal(const Settings &settings)
{
    // Comes before the pairs, so a key with no value is reported ahead of any bad value.
    if (const std::optional<QString> key = settings.keyWithoutValue())
        return QCoreApplication::translate("LaunchArguments", "-%1 needs a value.").arg(*key);
    for (const QString &key : settings.argumentKeys()) {
        const QString value = settings.argument(key);
        std::optional<RunChoices::Takes> takes = RunChoices::takes(key, value);
        if (!takes)
            takes = automationTakes(key, value);
        if (takes && !takes->accepted)
            return QCoreApplication::translate("LaunchArguments", "-%1 takes %2, not “%3”.")
                .arg(key, takes->values, value);
    }
    return std::nullopt;
}

std::optional<double> seconds(const QString &text)
{
    bool number = false;
    const double value = text.toDouble(&number);
    if (!number || !std::isfinite(value) || value < 0)
        return std::nullopt;
    return value;
}

} // namespace LaunchArguments
