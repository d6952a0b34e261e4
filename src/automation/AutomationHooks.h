#pragma once

#include <functional>

class AppModel;
class Settings;

// Lets a script drive one launch through the TL… settings: open a folder,
// start and cancel a run, quit when done, and follow it all in a status file.
namespace AutomationHooks {

// Does nothing unless TLOpen is set. Sets up the launch and returns; the rest
// runs as a task on the main thread. activate brings the window to the front
// (for TLActivate).
void start(AppModel &model, const Settings &settings, const std::function<void()> &activate);

} // namespace AutomationHooks
