#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QThreadPool>

// The plain-text record of what the application did, for people. One shared
// log; callers only format the line, all file work happens in order on one
// background thread.
class ActivityLog {
public:
    static ActivityLog &shared();

    explicit ActivityLog(QString directory);
    ~ActivityLog();

    // Appends "{timestamp}  {text}"; returns at once, from any thread.
    void log(const QString &text);
    // A line held back for a while, stamped with when it happened.
    void log(const QString &text, const QDateTime &at);
    // Waits until every line logged before is on disk.
    void drain();

    QString directory() const { return directory_; }
    QString file() const { return file_; }
    QString previousFile() const { return previousFile_; }

    // Rotation threshold: the file is moved aside once it is larger than this.
    static constexpr qint64 rotationSize = 2'000'000;

private:
    void append(const QByteArray &line);

    const QString directory_;
    const QString file_;
    const QString previousFile_;
    QThreadPool queue_;
};
