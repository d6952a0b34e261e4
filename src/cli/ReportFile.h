#pragma once

#include "cli/Terminal.h"
#include "model/AppModel.h"

#include <QCoreApplication>
#include <QSaveFile>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// --report: the model's report, with when the run began, how long it took
// and whether it was cancelled under its first line; for a dry run, that
// nothing was changed. Opened before anything runs, so that a report that
// can't be written stops the command before it changes anything; written
// whole or not at all.
class ReportFile {
    Q_DECLARE_TR_FUNCTIONS(ReportFile)

public:
    ReportFile();
    ~ReportFile();

    // The reason when the file can't be made.
    std::optional<QString> open(const QString &path);
    bool isOpen() const { return file_ != nullptr; }

    // whyNotDone: why an item not done was passed over, or nothing. False,
    // said on standard error, when the report couldn't be written.
    bool write(const AppModel &model, bool dryRun, const std::function<QString(const SidecarItem &)> &whyNotDone,
               Terminal &terminal);

private:
    std::unique_ptr<QSaveFile> file_;
};
