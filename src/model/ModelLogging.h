#pragma once

#include <QLoggingCategory>

// The model's debug lines, at the decisions a run and a scan take. Off
// unless asked for: QT_LOGGING_RULES="tolvane.model.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcModel)
