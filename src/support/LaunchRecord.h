#pragma once

#include <QString>

class Settings;

// Every front end starts the same way in the activity log: the launch line,
// then, once, the notice that the last session ended in the middle of a run.
// program: the front end that launched, "Tolvane" for the window.
void recordLaunch(Settings &settings, const QString &program = QStringLiteral("Tolvane"));
