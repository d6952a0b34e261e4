/*
 * Builds the booleans on the virtual text() and setText(), so that a store has only strings to
 * implement.
 */
#include "core/SettingsStore.h"

std::optional<bool> SettingsStore::boolean(const QString &key) const
{
    const std::optional<QString> value = text(key);
    return value ? booleanOf(*value) : std::nullopt;
}

std::optional<bool> SettingsStore::booleanOf(const QString &value)
{
    for (const char *yes : {"YES", "true", "1"})
        if (value.compare(QLatin1String(yes), Qt::CaseInsensitive) == 0)
            return true;
    for (const char *no : {"NO", "false", "0"})
        if (value.compare(QLatin1String(no), Qt::CaseInsensitive) == 0)
            return false;
    return std::nullopt;
}

void SettingsStore::setBoolean(const QString &key, bool value)
{
    // Both spellings are among those booleanOf() reads, so boolean() gets back what is written
    // here.
    setText(key, value ? QStringLiteral("true") : QStringLiteral("false"));
}
