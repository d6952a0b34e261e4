#pragma once

#include "cli/CliOptions.h"
#include "model/AppModel.h"
#include "model/FooterText.h"
#include "model/RunFigures.h"

#include <QCoreApplication>
#include <QDateTime>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <vector>

// What this command takes of the scan, and what it measured of its run: the
// folders --older-than leaves alone are no part of its work.
class CommandScope {
    Q_DECLARE_TR_FUNCTIONS(CommandScope)

public:
    CommandScope(const CliOptions &options, const AppModel &model) : options_(options), model_(model) {}

    // The scan is over: --older-than counts back from now.
    void scanned() { scannedAt_ = std::chrono::system_clock::now(); }
    bool isRecent(const SidecarItem &item) const;
    // "changed 2026-12-10 14:03, within 90d"
    QString recentReason(const SidecarItem &item) const;
    // The remaining items --older-than lets through.
    std::vector<SidecarItem> taken() const;
    // The model's facts, less the folders left alone.
    FooterText::Facts facts() const;

    // The size of each zip of an unzip run, as it starts: by its end the zip may be gone.
    void measure(const std::vector<SidecarItem> &items);
    RunFigures figures() const { return RunFigures::of(model_, zipSizes_); }

    static QDateTime changedAt(const SidecarItem &item);

private:
    const CliOptions &options_;
    const AppModel &model_;
    std::chrono::system_clock::time_point scannedAt_;
    std::map<std::filesystem::path, std::int64_t> zipSizes_;
};
