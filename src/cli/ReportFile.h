#pragma once

#include "cli/Terminal.h"
#include "model/AppModel.h"

#include <QCoreApplication>
#include <QString>

// --report: the model's report, with when the run began, how long it took
// and whether it was cancelled under its first line.
class ReportFile {
    Q_DECLARE_TR_FUNCTIONS(ReportFile)

public:
    // Says on standard error when the file can't be written.
    static void write(const AppModel &model, const QString &path, Terminal &terminal);
};
