#include "LaunchRecord.h"

#include "ActivityLog.h"
#include "Diagnostics.h"
#include "Settings.h"

void recordLaunch(Settings &settings)
{
    const QString runInProgressKey = QStringLiteral("runInProgress");
    ActivityLog::shared().log(
        QStringLiteral("Tolvane %1 launched. %2").arg(Diagnostics::appVersion(), Diagnostics::systemSummary()));
    if (settings.boolean(runInProgressKey).value_or(false)) {
        ActivityLog::shared().log(
            QStringLiteral("The last session ended in the middle of a run (crash, force quit or shutdown)"));
        settings.setBoolean(runInProgressKey, false);
    }
}
