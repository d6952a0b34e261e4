/*
 * Logs the launch before looking at the last session, so the notice stands below the launch that
 * found it.
 */
#include "support/LaunchRecord.h"

#include "platform/Settings.h"
#include "support/ActivityLog.h"
#include "support/AppVersion.h"
#include "support/Diagnostics.h"
#include "support/RunInProgressFlag.h"

void recordLaunch(Settings &settings, const QString &program)
{
    ActivityLog::shared().log(
        QStringLiteral("%1 %2 launched. %3").arg(program, AppVersion::full(), Diagnostics::systemSummary()));
    // A temporary is enough: claimUnfinished releases the lock before it returns true.
    if (RunInProgressFlag(settings).claimUnfinished())
        ActivityLog::shared().log(
            QStringLiteral("The last session ended in the middle of a run (crash, force quit or shutdown)"));
}
