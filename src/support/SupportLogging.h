#pragma once

#include <QLoggingCategory>

// The support layer's debug lines, at the decisions it takes. Off unless asked
// for: QT_LOGGING_RULES="tolvane.support.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcSupport)
