/*
 * Holds the words of each mode in one table per mode, built either in English or in the user's
 * language. A table function takes the language as a function, say, and passes its texts through
 * it, so the two versions can't drift apart. of() hands out English tables made once, and shown()
 * builds a translated one at each call. Both also take an item, whose kind then picks the mode.
 */
#include "core/ModeWords.h"

#include "core/Names.h"

#include <QCoreApplication>

namespace {

// A text and what it is for, as QT_TRANSLATE_NOOP3 leaves them.
struct Text {
    // The source is both the English text and the key of its translation.
    const char *source;
    // Part of the lookup as well as a hint to the translator: it lets the same English word have
    // different translations for different uses. It has to reach translate() just as the macro
    // marked it.
    const char *comment;
};
using Language = QString (*)(Text);

// Drops the comment, which only a lookup needs.
QString english(Text text) { return QString::fromUtf8(text.source); }
QString translated(Text text) { return QCoreApplication::translate("ModeWords", text.source, text.comment); }

// The words for zipping, where folders are taken and zips made. Values not passed through say,
// such as raw and the file names, are the same in both versions.
ModeWords zipWords(Language say)
{
    // The designated initializers have to follow the order in which ModeWords declares its fields,
    // so a new field goes at its declared place in all three tables. foundInstead stays a marked
    // source text even in the translated table: its plural form depends on a count that is known
    // only where it is shown. The size is a bare "%1", as a folder's bytes need no further word.
    return {
        .raw = QStringLiteral("zip"),
        .takes = SidecarItem::Kind::folder,
        .source = Names::folder,
        .result = Names::archive,
        .verb = say(QT_TRANSLATE_NOOP3("ModeWords", "Zip", "the mode's button; a verb")),
        .modeButton = say(QT_TRANSLATE_NOOP3("ModeWords", "&Zip", "the mode's button, with its Alt letter")),
        .doing = say(QT_TRANSLATE_NOOP3("ModeWords", "Zipping", "a row's step, before its counts")),
        .doneAfterCount = say(QT_TRANSLATE_NOOP3("ModeWords", "zipped", "after a count: 3 zipped")),
        .doneBeforeCount = say(QT_TRANSLATE_NOOP3("ModeWords", "Zipped", "a notification, before a count of folders")),
        .noun = say(QT_TRANSLATE_NOOP3("ModeWords", "folder", "one CaptureOne folder, in a sentence")),
        .resultNoun = QStringLiteral("zip"),
        .size = QStringLiteral("%1"),
        .removalFailed =
            say(QT_TRANSLATE_NOOP3("ModeWords", "Zipped, but couldn't remove the folder: %1", "%1 the reason")),
        .nothingFound = say(QT_TRANSLATE_NOOP3("ModeWords", "No CaptureOne folders in this folder.", "")),
        .nothingTitle = say(QT_TRANSLATE_NOOP3("ModeWords", "No CaptureOne Folders", "a title")),
        .nothingToDo = say(QT_TRANSLATE_NOOP3("ModeWords", "Nothing to zip in this folder.", "")),
        .foundInstead = QT_TRANSLATE_N_NOOP("ModeWords", "Found %n CaptureOne folder(s) to zip instead."),
        .instead = say(QT_TRANSLATE_NOOP3("ModeWords", "Zip &Instead", "a button, with its Alt letter")),
        .afterTip = say(QT_TRANSLATE_NOOP3(
            "ModeWords", "What to do with each CaptureOne folder once its zip is verified", "a tooltip")),
        .replacing = say(QT_TRANSLATE_NOOP3("ModeWords", "Would move %1 to the Trash: the new zip replaces it",
                                            "a dry run's step; %1 a path")),
        .replacedToTrash = say(QT_TRANSLATE_NOOP3("ModeWords", "the zip already there went to the Trash", "")),
        .replacedKeptAs =
            say(QT_TRANSLATE_NOOP3("ModeWords", "the zip already there was kept as %1", "%1 a file name")),
    };
}

// The reverse of zipWords(): source and result change places, and the kind taken is the archive.
ModeWords unzipWords(Language say)
{
    // The size pattern adds "unzipped", so that the number isn't taken for the size of the zip
    // file itself. An ampersand in a button's text marks its Alt letter and has to be kept in a
    // translation, on a letter that the translation has.
    return {
        .raw = QStringLiteral("unzip"),
        .takes = SidecarItem::Kind::archive,
        .source = Names::archive,
        .result = Names::folder,
        .verb = say(QT_TRANSLATE_NOOP3("ModeWords", "Unzip", "the mode's button; a verb")),
        .modeButton = say(QT_TRANSLATE_NOOP3("ModeWords", "&Unzip", "the mode's button, with its Alt letter")),
        .doing = say(QT_TRANSLATE_NOOP3("ModeWords", "Unzipping", "a row's step, before its counts")),
        .doneAfterCount = say(QT_TRANSLATE_NOOP3("ModeWords", "unzipped", "after a count: 3 unzipped")),
        .doneBeforeCount = say(QT_TRANSLATE_NOOP3("ModeWords", "Unzipped", "a notification, before a count of zips")),
        .noun = say(QT_TRANSLATE_NOOP3("ModeWords", "zip", "one CaptureOne.zip, in a sentence")),
        .resultNoun = QStringLiteral("folder"),
        .size = say(QT_TRANSLATE_NOOP3("ModeWords", "%1 unzipped", "a zip's size: 3 MB unzipped")),
        .removalFailed =
            say(QT_TRANSLATE_NOOP3("ModeWords", "Unzipped, but couldn't remove the zip: %1", "%1 the reason")),
        .nothingFound = say(QT_TRANSLATE_NOOP3("ModeWords", "No CaptureOne.zip files in this folder.", "")),
        .nothingTitle = say(QT_TRANSLATE_NOOP3("ModeWords", "No CaptureOne Zips", "a title")),
        .nothingToDo = say(QT_TRANSLATE_NOOP3("ModeWords", "Nothing to unzip in this folder.", "")),
        .foundInstead = QT_TRANSLATE_N_NOOP("ModeWords", "Found %n CaptureOne.zip file(s) to unzip instead."),
        .instead = say(QT_TRANSLATE_NOOP3("ModeWords", "Unzip &Instead", "a button, with its Alt letter")),
        .afterTip = say(QT_TRANSLATE_NOOP3(
            "ModeWords", "What to do with each zip once its folder is unzipped and checked", "a tooltip")),
        .replacing =
            say(QT_TRANSLATE_NOOP3("ModeWords", "Would move %1 to the Trash: the restored folder takes its place",
                                   "a dry run's step; %1 a path")),
        .replacedToTrash = say(QT_TRANSLATE_NOOP3("ModeWords", "the folder already there went to the Trash", "")),
        .replacedKeptAs = QString(), // a folder in the way that can't be set aside stops the unzip
    };
}

// The words for a check, which reads zips and makes nothing, so source and result are both the
// archive.
ModeWords checkWords(Language say)
{
    // Texts about removing or replacing are empty, as a check does neither; a caller has to expect
    // empty strings here. readOnly is set in this table alone, and the text output uses it to
    // choose "Sound" and "DAMAGED" over the words for a finished or failed item.
    return {
        .raw = QStringLiteral("check"),
        .takes = SidecarItem::Kind::archive,
        .source = Names::archive,
        .result = Names::archive,
        .verb = say(QT_TRANSLATE_NOOP3("ModeWords", "Check", "proving zips; a verb")),
        .modeButton = QString(), // begun from the File menu, not the mode switch
        .doing = say(QT_TRANSLATE_NOOP3("ModeWords", "Checking", "a row's step, before its counts")),
        .doneAfterCount = say(QT_TRANSLATE_NOOP3("ModeWords", "sound", "after a count of zips: 3 sound")),
        .doneBeforeCount = say(QT_TRANSLATE_NOOP3("ModeWords", "Checked", "a notification, before a count of zips")),
        .noun = say(QT_TRANSLATE_NOOP3("ModeWords", "zip", "one CaptureOne.zip, in a sentence")),
        .resultNoun = QStringLiteral("zip"),
        .size = say(QT_TRANSLATE_NOOP3("ModeWords", "%1 unzipped", "a zip's size: 3 MB unzipped")),
        .removalFailed = QString(),
        .nothingFound = say(QT_TRANSLATE_NOOP3("ModeWords", "No CaptureOne.zip files in this folder.", "")),
        .nothingTitle = say(QT_TRANSLATE_NOOP3("ModeWords", "No CaptureOne Zips", "a title")),
        .nothingToDo = say(QT_TRANSLATE_NOOP3("ModeWords", "Nothing to check in this folder.", "")),
        .foundInstead = QT_TRANSLATE_N_NOOP("ModeWords", "Found %n CaptureOne.zip file(s) to unzip instead."),
        .instead = QString(),
        .afterTip = QString(),
        .replacing = QString(),
        .replacedToTrash = QString(),
        .replacedKeptAs = QString(),
        .readOnly = true,
    };
}

// An item's kind tells only zip from unzip, so the words for an item are never those of a check.
// Code that runs in check mode has to ask by mode to get them.
AppModelTypes::Mode modeOf(const SidecarItem &item)
{
    return item.kind == SidecarItem::Kind::archive ? AppModelTypes::Mode::unzip : AppModelTypes::Mode::zip;
}

} // namespace

const ModeWords &ModeWords::of(AppModelTypes::Mode mode)
{
    // Made together at the first call and kept until the process ends, so the references handed
    // out stay valid. The language starts a static local just once even when several threads call
    // at the same time.
    static const ModeWords zip = zipWords(english), unzip = unzipWords(english), check = checkWords(english);
    switch (mode) {
    case AppModelTypes::Mode::zip: return zip;
    case AppModelTypes::Mode::unzip: return unzip;
    case AppModelTypes::Mode::check: return check;
    }
    // Reached only by a value outside the enum; a function returning a reference needs something
    // to return.
    return zip;
}

// The reference is to one of the same kept tables, not to a copy for the item.
const ModeWords &ModeWords::of(const SidecarItem &item) { return of(modeOf(item)); }

// Returns a new table by value, translated by what is installed at the time of the call. Kept
// tables like those in of() would hold on to the language of their first use. As each call looks
// up every text again, take the result once when several fields are needed.
ModeWords ModeWords::shown(AppModelTypes::Mode mode)
{
    switch (mode) {
    case AppModelTypes::Mode::zip: return zipWords(translated);
    case AppModelTypes::Mode::unzip: return unzipWords(translated);
    case AppModelTypes::Mode::check: return checkWords(translated);
    }
    return zipWords(translated);
}

// A folder gets the zip words and an archive the unzip words, whatever mode the model is in.
ModeWords ModeWords::shown(const SidecarItem &item) { return shown(modeOf(item)); }
