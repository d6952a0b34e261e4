#pragma once

#include "core/AfterAction.h"
#include "core/AppModelTypes.h"
#include "core/JobCount.h"

#include <QString>

#include <optional>

class SettingsStore;

// What the person chose for a run, fixed for all of its items. The window
// runs with its saved preferences; another front end builds its own over
// them, for that run only.
struct RunChoices {
    AfterAction afterZip = AfterAction::delete_;
    AfterAction afterUnzip = AfterAction::trash;
    // Whether files of the kinds deflate can't shrink are zipped as they
    // are: as small a zip, in a fraction of the time.
    bool storeIncompressible = true;
    // Whether a folder is zipped even where its extended attributes and
    // ACLs, which a zip can't hold, are lost; else it keeps them and stays.
    bool dropXattrs = false;
    JobCount jobs = JobCount::automaticCount();

    AfterAction after(AppModelTypes::Mode mode) const
    {
        switch (mode) {
        case AppModelTypes::Mode::zip: return afterZip;
        case AppModelTypes::Mode::unzip: return afterUnzip;
        case AppModelTypes::Mode::check: return AfterAction::keep; // nothing goes
        }
        return afterZip;
    }

    // For one of the keys the choices are stored under: the values it takes,
    // as a command line writes them ("delete|trash|keep"), and whether
    // `value` is one. None for any other key.
    struct Takes {
        QString values;
        bool accepted = false;
    };
    static std::optional<Takes> takes(const QString &key, const QString &value);

    // The saved preferences; a value missing or unreadable is the default.
    static RunChoices stored(const SettingsStore &settings);
    // Saves the one field named, so that the store keeps what it holds of the others.
    void save(SettingsStore &settings, AfterAction RunChoices::*field) const;
    void save(SettingsStore &settings, bool RunChoices::*field) const;
    void save(SettingsStore &settings, JobCount RunChoices::*field) const;
};
