#pragma once

#include <QString>

// Leaves a readable report behind when the process dies of SIGSEGV, SIGABRT,
// SIGBUS, SIGFPE or SIGILL; the next "Send Diagnostics…" picks it up.
namespace CrashHandler {

// $XDG_STATE_HOME/Tolvane/DiagnosticReports, where the reports go.
QString reportDirectory();

// Call early in main, once. A report is named Tolvane-{yyyy-MM-dd-HHmmss}.crash
// (UTC) and holds the signal, the time, `version` and a backtrace; the process
// then dies of the signal as it would have without the handler.
void install(const QString &version);

// Gives the calling thread an alternate signal stack of its own, once, so a
// stack overflow on it still leaves a report: each thread needs its own, and
// install() gives one to the main thread only.
void guardThread();

} // namespace CrashHandler
