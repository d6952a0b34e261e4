#pragma once

#include <QLoggingCategory>

// The automation layer's debug lines, at the decisions it takes. Off unless asked
// for: QT_LOGGING_RULES="tolvane.automation.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcAutomation)
