#pragma once

class Settings;

// Every front end starts the same way in the activity log: the launch line,
// then, once, the notice that the last session ended in the middle of a run.
void recordLaunch(Settings &settings);
