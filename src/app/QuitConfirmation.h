#pragma once

class AppModel;
class QWidget;

// Leaving while a run is under way: the run is cancelled after a line in the
// log; the tools stop with the process and the next run clears what they left.
namespace QuitConfirmation {

// Asks first when a run is under way; true when the application may quit.
bool confirm(AppModel &model, QWidget *parent);
// Quitting during a run with no one to ask.
void quitDuringRun(AppModel &model);

} // namespace QuitConfirmation
