#include "ApplicationShell.h"

#include "LaunchRecord.h"
#include "TestHooks.h"

#include <QApplication>
#include <QFile>
#include <QTimer>
#include <QUrl>

namespace {

// A file manager passes file: URLs (Exec=tolvane %U), a terminal plain paths.
std::filesystem::path argumentPath(const QString &argument)
{
    const QUrl url(argument);
    const QByteArray bytes = url.isLocalFile()
                                 ? QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1())
                                 : QFile::encodeName(argument);
    const std::filesystem::path path(bytes.toStdString());
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute;
}

} // namespace

ApplicationShell::ApplicationShell(const QStringList &arguments)
    : settings_(arguments), model_(settings_, platform_)
{
    window_.setWindowTitle(QStringLiteral("Tolvane"));
    window_.setCentralWidget(new ContentView(model_, &window_));
    window_.resize(640, 560);
    // A scripted launch must not take the focus from whatever the user is doing.
    if (settings_.text(QStringLiteral("TLOpen")))
        window_.setAttribute(Qt::WA_ShowWithoutActivating);
    model_.setAttentionRequest([this] {
        if (QGuiApplication::applicationState() != Qt::ApplicationActive)
            QApplication::alert(&window_);
    });
}

void ApplicationShell::show()
{
    window_.show();
    QTimer::singleShot(0, &window_, [this] {
        finishLaunching();
        openFiles(settings_.positionalArguments());
    });
}

void ApplicationShell::finishLaunching()
{
    recordLaunch(settings_);
    if (settings_.text(QStringLiteral("TLOpen"))) {
        // The hooks activate the window themselves when asked to.
        TestHooks::start(model_, settings_, [this] { activate(); });
        return;
    }
    activate();
}

void ApplicationShell::openFiles(const QStringList &files)
{
    if (!files.isEmpty())
        model_.open(argumentPath(files.first()));
}

void ApplicationShell::activate()
{
    window_.raise();
    window_.activateWindow();
}
