#include "LaunchRecord.h"

#include "ActivityLog.h"
#include "Diagnostics.h"
#include "RunInProgressFlag.h"
#include "Settings.h"

void recordLaunch(Settings &settings)
{
    ActivityLog::shared().log(
        QStringLiteral("Tolvane %1 launched. %2").arg(Diagnostics::appVersion(), Diagnostics::systemSummary()));
    if (RunInProgressFlag(settings).claimUnfinished())
        ActivityLog::shared().log(
            QStringLiteral("The last session ended in the middle of a run (crash, force quit or shutdown)"));
}
