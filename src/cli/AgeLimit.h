#pragma once

#include "core/SidecarItem.h"

#include <QString>

#include <chrono>
#include <optional>

// --older-than: a folder is taken only when nothing of its session changed
// within the span before the moment the scan ended.
class AgeLimit {
public:
    // "12h", "90d", "6w": a whole number of hours, days or weeks, up to a
    // hundred years; nothing for any other text.
    static std::optional<AgeLimit> parse(const QString &text);

    // The span in words, for the reasons given: "90 days".
    const QString &shown() const { return shown_; }

    // Whether item changed after now less the span. Only folders age: a zip is
    // never left out.
    bool isRecent(const SidecarItem &item, std::chrono::system_clock::time_point now) const;

private:
    AgeLimit(std::chrono::hours span, QString shown) : span_(span), shown_(std::move(shown)) {}

    std::chrono::hours span_;
    QString shown_;
};
