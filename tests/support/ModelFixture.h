#pragma once

#include "model/AppModel.h"

#include <QStringList>

// The helpers of the tests that drive the model: waits on its event loop and
// the shared activity log it writes.
namespace Fixture {

// Waits on the event loop (up to a minute) for the model to reach the phase.
bool waitForPhase(const AppModel &model, AppModel::Phase phase);

// The shared activity log's size once every line logged so far is written,
// and the texts written after a size it had.
qint64 logSize();
QStringList logLinesSince(qint64 offset);

} // namespace Fixture
