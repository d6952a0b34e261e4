#include "LaunchRecord.h"

#include "ActivityLog.h"
#include "AppVersion.h"
#include "Diagnostics.h"
#include "RunInProgressFlag.h"
#include "Settings.h"

void recordLaunch(Settings &settings, const QString &program)
{
    ActivityLog::shared().log(QStringLiteral("%1 %2 launched. %3")
                                  .arg(program, AppVersion::full(), Diagnostics::systemSummary()));
    if (RunInProgressFlag(settings).claimUnfinished())
        ActivityLog::shared().log(
            QStringLiteral("The last session ended in the middle of a run (crash, force quit or shutdown)"));
}
