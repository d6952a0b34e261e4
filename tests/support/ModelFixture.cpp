/*
 * Drives waits on the model and reads back the shared activity log. Both log helpers drain the log
 * first, so a size taken before an action marks where that action's lines begin.
 */
#include "ModelFixture.h"

#include "Fixture.h"
#include "support/ActivityLog.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace Fixture {

bool waitForPhase(const AppModel &model, AppModel::Phase phase)
{
    return QTest::qWaitFor([&] { return model.phase() == phase; }, 60000);
}

qint64 logSize()
{
    ActivityLog::shared().drain();
    return QFileInfo(ActivityLog::shared().file()).size();
}

QStringList logLinesSince(qint64 offset)
{
    ActivityLog::shared().drain();
    QFile file(ActivityLog::shared().file());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    file.seek(offset);
    return logTexts(file.readAll());
}

} // namespace Fixture
