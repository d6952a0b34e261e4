#pragma once

// The run's progress on the application's taskbar or dock entry, through the
// com.canonical.Unity.LauncherEntry signal that Plasma and the common docks
// read. A signal needs no listener: without a dock nothing happens, and
// without a session bus nothing is sent.
namespace LauncherEntry {

// progress: 0 to 1.
void showProgress(double progress);
void hideProgress();

} // namespace LauncherEntry
