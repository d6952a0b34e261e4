#pragma once

#include <QLoggingCategory>

// The app layer's debug lines, at the decisions it takes. Off unless asked
// for: QT_LOGGING_RULES="tolvane.app.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcApp)
