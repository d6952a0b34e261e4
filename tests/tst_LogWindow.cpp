/*
 * Drives a LogWindow against the file a real ActivityLog writes and compares the text it shows
 * with the lines logged. Each test starts with a fresh folder, a log holding one line and a shown
 * window. Lines go in through the log and come back through shownLines(), which drops the
 * timestamps. The window catches up some time after a write, so the tests wait with QTRY_COMPARE
 * before they look at anything that depends on new text.
 */
#include "TestMain.h"
#include "app/LogWindow.h"
#include "support/ActivityLog.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>

// The activity log read in a window of its own, following the file the
// real log writes.
class LogWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<ActivityLog> log;
    std::unique_ptr<LogWindow> window;

    QStringList shownLines() const
    {
        QStringList lines = window->text()->toPlainText().split(u'\n');
        // Takes all after the first double space, so "2026-12-18 07:00:00  A whole" becomes "A
        // whole"; a later double space in the message stays.
        for (QString &line : lines)
            line = line.section(QStringLiteral("  "), 1); // without its timestamp
        return lines;
    }

    void write(const QString &text)
    {
        log->log(text);
        log->drain();
    }

private slots:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        log = std::make_unique<ActivityLog>(dir->path());
        // Written before the window exists, so the window opens on a file that already has
        // content.
        write("Scanning /Photos");
        window = std::make_unique<LogWindow>(log->file());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    void cleanup()
    {
        // The window goes before the log whose file it shows; the folder outlives both.
        window.reset();
        log.reset();
    }

    void followsTheFileAsItGrows()
    {
        QCOMPARE(shownLines(), QStringList{"Scanning /Photos"});
        QVERIFY(window->text()->isReadOnly());
        write("Found 1 CaptureOne folders");
        QTRY_COMPARE(shownLines(), (QStringList{"Scanning /Photos", "Found 1 CaptureOne folders"}));
    }

    // The end is followed while the reader is there, and left alone once
    // they scrolled up to read.
    void followsTheEndUnlessScrolledAway()
    {
        for (int i = 0; i < 200; ++i)
            log->log(QString("Line %1").arg(i));
        log->drain();
        QTRY_COMPARE(shownLines().size(), 201);
        QScrollBar *scroll = window->text()->verticalScrollBar();
        // Without a range to scroll, value and maximum would both be 0 and the next check would
        // prove nothing.
        QVERIFY(scroll->maximum() > 0);
        QCOMPARE(scroll->value(), scroll->maximum());

        write("Line 200");
        QTRY_COMPARE(shownLines().size(), 202);
        QCOMPARE(scroll->value(), scroll->maximum());

        scroll->setValue(0);
        write("Line 201");
        QTRY_COMPARE(shownLines().size(), 203);
        QCOMPARE(scroll->value(), 0);
    }

    // A log moved aside for a new one is read afresh, not from where the
    // old one ended.
    void startsAfreshOnANewFile()
    {
        const QString file = log->file();
        QVERIFY(QFile::rename(file, file + ".old"));
        {
            // Closed at the end of this block, so the file is complete before it takes the log's
            // name.
            QFile fresh(file + ".new");
            QVERIFY(fresh.open(QIODevice::WriteOnly));
            // Longer than the old content, so the size alone would look like growth and not like a
            // new file.
            fresh.write("2026-12-18 07:00:00  A whole new log, longer than the first one\n");
        }
        QVERIFY(QFile::rename(file + ".new", file));
        QTRY_COMPARE(shownLines(), QStringList{"A whole new log, longer than the first one"});
    }

    void copiesTheSelectionOrEverything()
    {
        write("Finished: 1 zipped");
        QTRY_COMPARE(shownLines().size(), 2);
        window->copyButton()->click();
        QCOMPARE(QApplication::clipboard()->text(), window->text()->toPlainText());
        QVERIFY(QApplication::clipboard()->text().contains("\n"));

        // Selects backwards from the end to the start of the last line, timestamp included.
        QTextCursor cursor = window->text()->textCursor();
        cursor.movePosition(QTextCursor::End);
        cursor.movePosition(QTextCursor::StartOfLine, QTextCursor::KeepAnchor);
        window->text()->setTextCursor(cursor);
        window->copyButton()->click();
        QVERIFY2(QApplication::clipboard()->text().endsWith("  Finished: 1 zipped"),
                 qPrintable(QApplication::clipboard()->text()));
        QVERIFY(!QApplication::clipboard()->text().contains("Scanning"));
        QCOMPARE(window->text()->accessibleName(), "Activity log");
    }
};

TOLVANE_TEST_MAIN_WITH(LogWindowTest, QApplication)
#include "tst_LogWindow.moc"
