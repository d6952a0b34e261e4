#pragma once

#include "core/AppModelTypes.h"
#include "core/SidecarItem.h"

#include <QString>

#include <string_view>

// Everything that differs between zipping and unzipping, in one place: the
// raw value, what the run takes and makes, and the words a person reads.
// of() is English, for the log and the files programs read; shown() is in the
// user's language, for the window and the terminal.
struct ModeWords {
    QString raw; // "zip": the settings', the command line's and the status file's value
    SidecarItem::Kind takes; // what a run of this mode works on
    std::string_view source; // the name of what it takes: "CaptureOne"
    std::string_view result; // the name of what it makes beside it: "CaptureOne.zip"
    QString verb; // "Zip"
    QString modeButton; // "&Zip": the window's switch to this mode, with its Alt letter
    QString doing; // "Zipping"
    QString doneAfterCount; // "zipped", as in "3 zipped"
    QString doneBeforeCount; // "Zipped", as in "Zipped 3 folders"
    QString noun; // "folder": one of what a run takes
    QString resultNoun; // "zip": one of what a run makes
    QString size; // "%1" and "%1 unzipped": the size of one of what a run takes, %1 the size
    QString removalFailed; // an item whose source could not go; %1 the reason
    QString nothingFound; // the command line's note for a folder without any
    QString nothingTitle; // the window's, over…
    QString nothingToDo; // …and under it
    const char *foundInstead; // what a folder holds for this mode, when the other found none; %n the count
    QString instead; // the button that switches to this mode, with its Alt letter
    QString afterTip; // what the after-action picker is for
    QString replacing; // a dry run's step for what is already where the result goes; %1 its path
    QString replacedToTrash; // what became of what stood where the result now is
    QString replacedKeptAs; // the same, when nothing took it; %1 the name it was kept as (zips only)
    bool readOnly = false; // a run proves what it takes and changes nothing

    static const ModeWords &of(AppModelTypes::Mode mode);
    static const ModeWords &of(const SidecarItem &item);
    static ModeWords shown(AppModelTypes::Mode mode);
    static ModeWords shown(const SidecarItem &item);
};
