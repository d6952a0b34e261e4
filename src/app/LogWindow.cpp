#include "app/LogWindow.h"

#include "app/DesktopUi.h"
#include "app/FileManager.h"
#include "support/ActivityLog.h"

#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <sys/stat.h>

LogWindow::LogWindow(QString file, QWidget *parent)
    : QWidget(parent, Qt::Window), file_(std::move(file)), watcher_(new QFileSystemWatcher(this))
{
    setWindowTitle(tr("Activity Log — Tolvane"));
    resize(760, 440);

    text_ = new QPlainTextEdit(this);
    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    text_->setAccessibleName(tr("Activity log"));
    // Keyboard users select and copy from it as from any text.
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    copy_ = new QPushButton(tr("&Copy"), this);
    copy_->setToolTip(tr("Copy the selected lines, or the whole log when none are selected"));
    show_ = new QPushButton(tr("Show in File &Manager"), this);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(copy_);
    buttons->addWidget(show_);
    auto *column = new QVBoxLayout(this);
    column->addWidget(text_, 1);
    column->addLayout(buttons);

    connect(copy_, &QPushButton::clicked, this, &LogWindow::copy);
    connect(show_, &QPushButton::clicked, this, [this] { FileManager::showItem(file_); });
    // The folder too: a file made or rotated after the window opened is
    // seen there first.
    watcher_->addPath(QFileInfo(file_).absolutePath());
    connect(watcher_, &QFileSystemWatcher::fileChanged, this, &LogWindow::follow);
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, &LogWindow::follow);
    follow();
}

LogWindow *LogWindow::showFor(QWidget &window)
{
    auto *log = window.findChild<LogWindow *>();
    if (!log) {
        ActivityLog::shared().drain();
        log = new LogWindow(ActivityLog::shared().file(), &window);
    }
    log->show();
    log->raise();
    log->activateWindow();
    return log;
}

void LogWindow::follow()
{
    if (!watcher_->files().contains(file_) && QFileInfo::exists(file_))
        watcher_->addPath(file_); // made, or made anew by a rotation
    QFile log(file_);
    struct stat status;
    if (!log.open(QIODevice::ReadOnly) || ::fstat(log.handle(), &status) != 0)
        return;
    if (std::uint64_t(status.st_ino) != inode_ || status.st_size < read_) {
        text_->clear();
        inode_ = status.st_ino;
        read_ = 0;
    }
    if (!log.seek(read_))
        return;
    QByteArray added = log.readAll();
    // A line still being written waits for its end.
    added.truncate(added.lastIndexOf('\n') + 1);
    if (added.isEmpty())
        return;
    read_ += added.size();
    added.chop(1);
    QScrollBar *scroll = text_->verticalScrollBar();
    const bool atEnd = scroll->value() == scroll->maximum();
    const int at = scroll->value();
    text_->appendPlainText(QString::fromUtf8(added));
    // Follows the end unless the reader scrolled away from it.
    scroll->setValue(atEnd ? scroll->maximum() : at);
}

void LogWindow::copy()
{
    // A selection across lines holds paragraph separators, not line feeds.
    QString selected = text_->textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n');
    DesktopUi::copyText(selected.isEmpty() ? text_->toPlainText() : selected);
}
