#pragma once

#include <QString>
#include <qcoro/qcorotask.h>

// The desktop's mail composer, through xdg-email (xdg-utils).
namespace Mail {

// Opens a new message to `address` with `attachment` attached. False when no
// xdg-email is found on PATH, it cannot be started or it reports a failure
// (no mail client set up, for one). Waits on the event loop, never blocks it.
QCoro::Task<bool> compose(const QString &address, const QString &subject, const QString &body,
                          const QString &attachment);

} // namespace Mail
