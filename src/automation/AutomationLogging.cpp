#include "automation/AutomationLogging.h"

// Info and above by default: debug lines only when the rules switch them on.
Q_LOGGING_CATEGORY(lcAutomation, "tolvane.automation", QtInfoMsg)
