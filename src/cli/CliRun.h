#pragma once

#include "cli/CliOptions.h"
#include "cli/Terminal.h"
#include "core/RunChoices.h"
#include "model/AppModel.h"
#include "model/FooterText.h"

#include <QJsonObject>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <map>
#include <optional>
#include <utility>

// Drives the model for one command of tolvane-cli and tells the person or
// script what happens: the scan's list, the run's progress, a line per
// finished item and the closing summary. Failures and warnings go to
// standard error.
class CliRun : public QObject {
    Q_OBJECT

public:
    // choices: this launch's, which the run takes and the dry run lists.
    CliRun(const CliOptions &options, const RunChoices &choices, AppModel &model, Terminal &terminal);

    // Opens the folder; the rest follows the model. Ends with finished().
    void start();
    // SIGINT, SIGTERM or SIGHUP: the first cancels as the window's Cancel
    // does; the ones after it cannot cut the cleanup short.
    void interrupt(int signal);

    // The headline and body of a desktop notification of the run that just
    // ended; nothing when it did nothing and nothing failed.
    std::optional<std::pair<QString, QString>> notice() const;

signals:
    // The process's exit status.
    void finished(int status);

private:
    void phaseChanged();
    void itemClosed(std::size_t position);
    void scanned();
    void warnUnreadable();
    void remindUnreadable();
    void listScan();
    void listDryRun();
    bool isRecent(const SidecarItem &item) const;
    // "changed 2026-12-10 14:03, less than 90d ago"
    QString recentReason(const SidecarItem &item) const;
    // The remaining items --older-than lets through.
    std::vector<SidecarItem> taken() const;
    FooterText::Facts facts() const;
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
    const RunChoices choices_;
    AppModel &model_;
    Terminal &terminal_;
    QTimer ticker_; // the status line, once a second
    std::optional<int> interruptedBy_;
    // When each item of the run began and ended.
    std::map<std::filesystem::path, std::chrono::steady_clock::time_point> itemStarted_, itemEnded_;
    std::chrono::system_clock::time_point scannedAt_; // what --older-than counts back from
    std::map<std::filesystem::path, std::int64_t> zipSizes_; // of an unzip run, as it starts
    bool ended_ = false;
};
