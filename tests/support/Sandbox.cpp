/*
 * Builds a folder tree for launching a program and points the program's environment at it. The
 * constructor makes the folders, environment() lays their paths over the system's variables,
 * start() launches with them, and run() adds a time limit and a check of how the program ended.
 */
#include "Sandbox.h"

#include "Fixture.h"

#include <QDebug>
#include <QDir>
#include <QFile>

#include <sys/stat.h>

Sandbox::Sandbox()
{
    // The run folder is then narrowed to 0700, because a runtime folder must be open to its owner
    // alone; Qt warns about one that isn't.
    for (const char *folder : {"home/.config", "home/.local/share", "home/.local/state", "home/.cache", "tmp", "run"})
        QDir().mkpath(dir.filePath(folder));
    ::chmod(QFile::encodeName(dir.filePath("run")).constData(), 0700);
}

QString Sandbox::path(const QString &name) const { return name.isEmpty() ? dir.path() : dir.filePath(name); }

std::filesystem::path Sandbox::fsPath(const QString &name) const
{
    return std::filesystem::path(QFile::encodeName(path(name)).toStdString());
}

QProcessEnvironment Sandbox::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", path("home"));
    environment.insert("XDG_CONFIG_HOME", path("home/.config"));
    environment.insert("XDG_DATA_HOME", path("home/.local/share"));
    environment.insert("XDG_STATE_HOME", path("home/.local/state"));
    environment.insert("XDG_CACHE_HOME", path("home/.cache"));
    environment.insert("XDG_RUNTIME_DIR", path("run"));
    environment.insert("TMPDIR", path("tmp"));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    // Never the developer's desktop session; a test that wants a bus gives its own.
    environment.remove("DBUS_SESSION_BUS_ADDRESS");
    // Inserted last, so an override wins over the values above and can put back the bus address
    // just removed.
    environment.insert(overrides);
    return environment;
}

void Sandbox::start(QProcess &process, const QStringList &arguments) const
{
    process.setProcessEnvironment(environment());
    process.setWorkingDirectory(path());
    process.start(program, arguments);
}

bool Sandbox::run(const QStringList &arguments) const
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    start(process, arguments);
    // Also false when the program could not be started, which gets the same warning. The wait
    // after kill() lets the process end before its QProcess is destroyed.
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        qWarning() << "the program did not end";
        return false;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning() << "the program ended with" << process.exitStatus() << process.exitCode();
        return false;
    }
    return true;
}

QStringList Sandbox::logLines() const { return Fixture::logTexts(Fixture::readFile(logFile())); }
