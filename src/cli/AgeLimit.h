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

    // The form as the person wrote it, for the reasons given.
    const QString &text() const { return text_; }

    // Whether item changed after now less the span. Only folders age: a zip is
    // never left out.
    bool isRecent(const SidecarItem &item, std::chrono::system_clock::time_point now) const;

private:
    AgeLimit(std::chrono::hours span, QString text) : span_(span), text_(std::move(text)) {}

    std::chrono::hours span_;
    QString text_;
};
