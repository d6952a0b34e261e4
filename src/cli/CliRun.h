#pragma once

#include "AppModel.h"
#include "CliOptions.h"
#include "Terminal.h"

#include <QJsonObject>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <optional>

// Drives the model for one command of tolvane-cli and tells the person or
// script what happens: the scan's list, the run's progress, a line per
// finished item and the closing summary. Failures and warnings go to
// standard error.
class CliRun : public QObject {
    Q_OBJECT

public:
    CliRun(const CliOptions &options, AppModel &model, Terminal &terminal);

    // Opens the folder; the rest follows the model. Ends with finished().
    void start();
    // SIGINT, SIGTERM or SIGHUP: the first cancels as the window's Cancel
    // does; the ones after it cannot cut the cleanup short.
    void interrupt(int signal);

signals:
    // The process's exit status.
    void finished(int status);

private:
    void phaseChanged();
    void statusChanged(const std::filesystem::path &url);
    void scanned();
    void warnUnreadable();
    void remindUnreadable();
    void listScan();
    void listDryRun();
    QString itemHead(std::size_t position) const;
    void itemLine(std::size_t position);
    void itemRecord(const SidecarItem &item);
    void runFinished();
    void jsonSummary();
    void writeReport();
    void redraw();
    void json(const QJsonObject &record);
    // 1 when anything failed or could not be read, else 0.
    int outcome(bool anyFailed) const;
    void end(int status);

    const CliOptions options_;
    AppModel &model_;
    Terminal &terminal_;
    QTimer ticker_; // the status line, once a second
    std::optional<int> interruptedBy_;
    std::chrono::steady_clock::time_point itemStarted_; // of the item in work
    bool ended_ = false;
};
