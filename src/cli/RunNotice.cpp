/*
 * Shows one notification and says with over() when the process need no longer stay for it. When
 * waiting, that is after a click, the notification's going, the hour's end or stop(); otherwise it
 * follows show() directly.
 */
#include "cli/RunNotice.h"

#include "platform/ApplicationBus.h"

RunNotice::RunNotice(std::filesystem::path folder, bool waits, QObject *parent)
    : QObject(parent), folder_(std::move(folder)), waits_(waits)
{
    patience_.setSingleShot(true);
    patience_.setInterval(std::chrono::hours(1));
    connect(&patience_, &QTimer::timeout, this, &RunNotice::over);
    connect(&notification_, &ClickableNotification::gone, this, &RunNotice::over);
    connect(&notification_, &ClickableNotification::clicked, this, &RunNotice::clicked);
}

std::optional<QString> RunNotice::show(const QString &headline, const QString &body)
{
    std::optional<QString> why = notification_.show(headline, body, waits_);
    // Sent through the event loop, so over() comes after show() has returned and the caller has
    // the reason in hand.
    if (why || !waits_)
        QTimer::singleShot(0, this, &RunNotice::over);
    else
        patience_.start();
    return why;
}

void RunNotice::stop() { emit over(); }

// The path is passed on as its native bytes, so a name that isn't valid UTF-8 is not altered on
// the way. The request goes out before over(), which may end the process.
void RunNotice::clicked()
{
    // The bus starts the window when none runs; it opens the folder either way.
    const QString uri = ApplicationBus::fileUri(QByteArray::fromStdString(folder_.native()));
    ApplicationBus::open({uri});
    emit over();
}
