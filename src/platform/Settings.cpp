#include "platform/Settings.h"

#include <QSettings>
#include <QVariant>

namespace {

// Named explicitly, so the file is the same whether or not the application
// object has been given its names.
QSettings store()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Tolvane"),
                     QStringLiteral("Tolvane"));
}

} // namespace

Settings::Settings(const QStringList &arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (argument.size() > 1 && argument.startsWith(QLatin1Char('-'))) {
            // The next argument is the value even when it starts with "-" ("-TLStepDelay -1").
            const QString key = argument.mid(1);
            if (i + 1 == arguments.size())
                keyWithoutValue_ = key;
            else if (!argumentDomain_.contains(key))
                argumentKeys_.append(key);
            if (i + 1 < arguments.size())
                argumentDomain_.insert(key, arguments[i + 1]);
            ++i;
        } else {
            positional_.append(argument);
        }
    }
}

std::optional<QString> Settings::text(const QString &key) const
{
    if (const auto argument = argumentDomain_.constFind(key); argument != argumentDomain_.cend())
        return *argument;
    const QVariant value = store().value(key);
    if (!value.isValid())
        return std::nullopt;
    // An unquoted value with commas, written by hand, reads back as a list.
    if (value.metaType().id() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

void Settings::setText(const QString &key, const QString &value)
{
    QSettings settings = store();
    settings.setValue(key, value);
    settings.sync();
}

QStringList Settings::positionalArguments() const { return positional_; }
