#pragma once

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <filesystem>

// A launch of one of the real binaries in a home of its own: its own
// settings, Trash, logs and temporary folder, all inside one test folder.
class Sandbox {
public:
    Sandbox();

    QString path(const QString &name = {}) const;
    std::filesystem::path fsPath(const QString &name) const;
    QString statusFile() const { return path("status.jsonl"); }
    QString logFolder() const { return path("run/Tolvane Logs"); }
    QString logFile() const { return logFolder() + "/Tolvane.log"; }
    QString settingsFile() const { return path("home/.config/Tolvane/Tolvane.conf"); }

    // The program's environment: the system's, with the sandbox's folders.
    QProcessEnvironment environment() const;
    // Starts the program in the sandbox folder; the caller sets the channels.
    void start(QProcess &process, const QStringList &arguments) const;
    // Runs the program to its end; false when it did not end by itself with 0.
    bool run(const QStringList &arguments) const;
    // The log's texts, without their timestamps.
    QStringList logLines() const;

    QString program = qEnvironmentVariable("TOLVANE_APP");
    QProcessEnvironment overrides; // over the sandbox's own environment

private:
    QTemporaryDir dir;
};
