/*
 * Ties the fields of RunChoices to the keys they are stored under. A field is named by a member
 * pointer, which keyOf() turns into its key for stored() and save() alike, so reading and writing
 * can't disagree on it. takes() checks a value with the same parsers that stored() reads with.
 */
#include "core/RunChoices.h"

#include "core/SettingsStore.h"

namespace {

// Renaming a key loses sight of what is already saved under the old one.
const QString afterZipKey = QStringLiteral("afterZip");
const QString afterUnzipKey = QStringLiteral("afterUnzip");
const QString storeIncompressibleKey = QStringLiteral("storeIncompressible");
const QString dropXattrsKey = QStringLiteral("dropXattrs");
const QString jobsKey = QStringLiteral("jobs");

const QString &keyOf(AfterAction RunChoices::*field)
{
    // Any field but afterUnzip gets the key of afterZip, so a third AfterAction field would need a
    // case of its own.
    return field == &RunChoices::afterUnzip ? afterUnzipKey : afterZipKey;
}

const QString &keyOf(bool RunChoices::*field)
{
    return field == &RunChoices::dropXattrs ? dropXattrsKey : storeIncompressibleKey;
}

} // namespace

// A bad value and an unknown key stay apart: "dropXattrs" with "maybe" gives "YES|NO" and false,
// an unknown key gives none.
std::optional<RunChoices::Takes> RunChoices::takes(const QString &key, const QString &value)
{
    if (key == afterZipKey || key == afterUnzipKey)
        return Takes{QStringLiteral("delete|trash|keep"), afterActionFromRaw(value).has_value()};
    if (key == storeIncompressibleKey || key == dropXattrsKey)
        return Takes{QStringLiteral("YES|NO"), SettingsStore::booleanOf(value).has_value()};
    if (key == jobsKey)
        return Takes{QStringLiteral("1-%1|auto").arg(JobCount::most), JobCount::fromRaw(value).has_value()};
    return std::nullopt;
}

RunChoices RunChoices::stored(const SettingsStore &settings)
{
    const RunChoices defaults;
    const auto after = [&](AfterAction RunChoices::*field) {
        return afterActionFromRaw(settings.text(keyOf(field)).value_or(QString())).value_or(defaults.*field);
    };
    const auto boolean = [&](bool RunChoices::*field) {
        return settings.boolean(keyOf(field)).value_or(defaults.*field);
    };
    return {.afterZip = after(&RunChoices::afterZip),
            .afterUnzip = after(&RunChoices::afterUnzip),
            .storeIncompressible = boolean(&RunChoices::storeIncompressible),
            .dropXattrs = boolean(&RunChoices::dropXattrs),
            .jobs = JobCount::fromRaw(settings.text(jobsKey).value_or(QString())).value_or(defaults.jobs)};
}

void RunChoices::save(SettingsStore &settings, AfterAction RunChoices::*field) const
{
    settings.setText(keyOf(field), rawValue(this->*field));
}

void RunChoices::save(SettingsStore &settings, bool RunChoices::*field) const
{
    settings.setBoolean(keyOf(field), this->*field);
}

void RunChoices::save(SettingsStore &settings, JobCount RunChoices::*field) const
{
    // With a single JobCount field the key is fixed, and `field` only picks the value.
    settings.setText(jobsKey, (this->*field).rawValue());
}
