#pragma once

#include <QString>
#include <QWidget>

#include <cstdint>

class QFileSystemWatcher;
class QPlainTextEdit;
class QPushButton;

// The activity log, read where it is written: read-only, following the file
// as it grows (and starting afresh when it is rotated), with Copy and Show in
// File Manager.
class LogWindow : public QWidget {
    Q_OBJECT

public:
    // file: the log's path; it need not exist yet.
    explicit LogWindow(QString file, QWidget *parent = nullptr);
    // The window's one log window on the shared activity log, brought forward.
    static LogWindow *showFor(QWidget &window);

    QPlainTextEdit *text() const { return text_; }
    QPushButton *copyButton() const { return copy_; }
    QPushButton *showButton() const { return show_; }

private:
    // Reads what was added since the last read; the whole file again when
    // it is shorter than what was read.
    void follow();
    void copy();

    QString file_;
    std::uint64_t inode_ = 0; // of the file read: a rotation makes another
    qint64 read_ = 0;
    QPlainTextEdit *text_;
    QPushButton *copy_;
    QPushButton *show_;
    QFileSystemWatcher *watcher_;
};
