#pragma once

#include "model/AppModel.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdint>
#include <optional>

// The footer's texts, from the few facts of the model they depend on.
namespace FooterText {

// What the footer's texts read of the model at one moment.
struct Facts {
    AppModel::Mode mode = AppModel::Mode::zip;
    AppModel::Phase phase = AppModel::Phase::idle;
    bool wasCancelled = false;
    std::int64_t items = 0;
    std::int64_t remaining = 0;
    std::int64_t failed = 0;
    std::int64_t done = 0;
    std::int64_t doneBytes = 0;
    std::int64_t failedBytes = 0;
    std::int64_t totalBytes = 0;
    std::int64_t unreadable = 0; // folders the scan could not read
    std::int64_t foldersLookedIn = 0; // by the scan under way
    std::int64_t runSet = 0;
    std::int64_t runFinished = 0;
    std::int64_t runInWork = 0;
    std::int64_t runBytesDone = 0;
    std::int64_t runBytesTotal = 0;
    std::optional<double> timeRemaining;
    std::optional<std::chrono::nanoseconds> elapsed;

    static Facts of(const AppModel &model, const QDateTime &now);
};

// "1 folder", "12 folders", "1 zip", "3 zips".
QString quantity(std::int64_t n, AppModel::Mode mode);
// "1 file", "3 files".
QString files(std::int64_t n);
// "1 item", "3 items".
QString items(std::int64_t n);
// "1 folder couldn't be read".
QString unreadable(std::int64_t n);
// "less than a minute left", "about 5 min left", "about 1.5 hr left".
QString roughly(double seconds, const QLocale &locale = QLocale());
// "Zip 3 Folders", "Unzip 2 Remaining", "All Zipped", …
QString startButtonTitle(const Facts &facts);
// "Folder 3 of 12" (with several in work "2 of 12 done", "2 in work"),
// "1.2 GB of 48.3 GB", "about 5 min left"; or "Cancelling…".
QStringList runningParts(const Facts &facts, const QLocale &locale = QLocale());
// The running parts, joined with " · ".
QString runningSummary(const Facts &facts, const QLocale &locale = QLocale());
// The status text of every phase.
QString summary(const Facts &facts, const QLocale &locale = QLocale());

} // namespace FooterText
