#pragma once

#include <QLoggingCategory>

// The platform layer's debug lines, at the decisions it takes. Off unless asked
// for: QT_LOGGING_RULES="tolvane.platform.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcPlatform)
