#pragma once

#include <QString>

#include <optional>

// The user's stored choices as the model reads and writes them; the
// platform's Settings is the real one.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    virtual std::optional<QString> text(const QString &key) const = 0;
    // Written at once, so that a later launch sees the value.
    virtual void setText(const QString &key, const QString &value) = 0;

    // "YES"/"NO", "true"/"false", "1"/"0" (case-insensitive), else none.
    std::optional<bool> boolean(const QString &key) const;
    static std::optional<bool> booleanOf(const QString &value);
    void setBoolean(const QString &key, bool value);
};
