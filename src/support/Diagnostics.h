#pragma once

#include <QString>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

struct SystemInfo;

// The machine summary and the diagnostics archive mailed to support.
namespace Diagnostics {

// What the diagnostics need from the window system; the application fills
// these in, so this library stays free of widgets.
struct Ui {
    // A modal alert with the default single button.
    std::function<void(const QString &message, const QString &informative)> alert;
    // Replaces the clipboard's content by plain text.
    std::function<void(const QString &text)> copyToClipboard;
    // Opens a folder in the file manager.
    std::function<void(const QString &folder)> openFolder;
};

// "{os}, {model}, {arch}, {cores} cores, {memory} GB" for this machine.
QString systemSummary();
QString systemSummary(const SystemInfo &info);

// The build's support address, the mail's recipient.
QString supportAddress();

// Gathers the diagnostics archive, with the run report when given, and opens
// a mail to support with it attached. Without a mail composer the zip is
// shown in the file manager, the address put on the clipboard and an alert
// says so; a failure to gather ends in the alert "Couldn't gather the
// diagnostics". The archive is made on a worker; the event loop runs on.
QCoro::Task<> send(const std::optional<QString> &report, const Ui &ui);

// Shows the activity log in the file manager, or the folder that will hold
// the log folder when nothing was logged yet.
void showLog(const Ui &ui);

} // namespace Diagnostics
