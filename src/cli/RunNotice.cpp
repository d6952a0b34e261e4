#include "cli/RunNotice.h"

#include "platform/ApplicationBus.h"

RunNotice::RunNotice(std::filesystem::path folder, QObject *parent) : QObject(parent), folder_(std::move(folder))
{
    patience_.setSingleShot(true);
    patience_.setInterval(std::chrono::hours(1));
    connect(&patience_, &QTimer::timeout, this, &RunNotice::over);
    connect(&notification_, &ClickableNotification::gone, this, &RunNotice::over);
    connect(&notification_, &ClickableNotification::clicked, this, &RunNotice::clicked);
}

void RunNotice::show(const QString &headline, const QString &body)
{
    if (!notification_.show(headline, body)) {
        QTimer::singleShot(0, this, &RunNotice::over);
        return;
    }
    patience_.start();
}

void RunNotice::stop() { emit over(); }

void RunNotice::clicked()
{
    // The bus starts the window when none runs; it opens the folder either way.
    const QString uri = ApplicationBus::fileUri(QByteArray::fromStdString(folder_.native()));
    ApplicationBus::open({uri});
    emit over();
}
