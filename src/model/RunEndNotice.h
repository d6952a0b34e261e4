#pragma once

#include "model/FooterText.h"
#include "model/RunFigures.h"
#include "model/RunTally.h"

#include <QString>

#include <optional>

// The desktop notification at the end of a run, worded once for every
// front end that shows one.
struct RunEndNotice {
    QString headline; // "Zipped 3 folders", "1 zip failed"
    QString body; // the footer's summary, then the figures when there are some

    // facts: the footer's at the run's end; run: the tally of the run set;
    // figures: what the run made, from a front end that measured it.
    static RunEndNotice of(const FooterText::Facts &facts, const RunTally &run,
                           const std::optional<RunFigures> &figures = std::nullopt);
};
