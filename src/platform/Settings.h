#pragma once

#include "core/SettingsStore.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

// The user defaults store ($XDG_CONFIG_HOME/Tolvane/Tolvane.conf) seen through
// this launch's argument domain: "-KEY VALUE" pairs on the command line
// override the store for this launch only and are never written back.
class Settings : public SettingsStore {
public:
    // arguments: the command line (argv, program name first); "-KEY VALUE" pairs override the store
    // for this launch only and are never written back. Other arguments are left for the caller.
    explicit Settings(const QStringList &arguments = {});

    // Argument domain first, then the store.
    std::optional<QString> text(const QString &key) const override;

    // Write the store at once, so that a later launch sees the value. A key the
    // argument domain sets keeps that value for this launch.
    void setText(const QString &key, const QString &value) override;

    // Arguments that are not part of a -KEY VALUE pair, in order (program name excluded).
    QStringList positionalArguments() const;
    // The keys the arguments set, in their order, and the value given to one.
    QStringList argumentKeys() const { return argumentKeys_; }
    QString argument(const QString &key) const { return argumentDomain_.value(key); }
    // A key given last, without a value; it sets nothing.
    std::optional<QString> keyWithoutValue() const { return keyWithoutValue_; }

private:
    QHash<QString, QString> argumentDomain_;
    QStringList argumentKeys_;
    QStringList positional_;
    std::optional<QString> keyWithoutValue_;
};
