#pragma once

#include "model/AppModel.h"

#include <QTimer>
#include <QWidget>

class QComboBox;
class QGridLayout;
class QLabel;
class QProgressBar;
class QPropertyAnimation;
class QPushButton;
class QToolButton;

// The bottom bar: the run's progress, a line that sums up the scan or the
// run, the after-action picker, the report menu and the one button that
// starts, retries or cancels.
class RunFooter : public QWidget {
    Q_OBJECT

public:
    RunFooter(AppModel &model, QWidget *parent = nullptr);

    QString statusText() const { return status_; }
    // The status as it is shown, fitted to its room.
    QLabel *statusLabel() const { return statusLabel_; }
    bool statusIsAlarm() const { return alarm_; }
    QProgressBar *progressBar() const { return progress_; }
    QComboBox *afterPicker() const { return after_; }
    QToolButton *reportButton() const { return report_; }
    QPushButton *primaryButton() const { return primary_; }
    QPushButton *cancelButton() const { return cancel_; }

    // Return and Escape: press the button that is showing, when it may be pressed.
    void pressPrimary();
    void pressCancel();

    void copyReport();
    void sendDiagnostics();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void scheduleUpdate();
    void update();
    void showStatus();
    // The status beside the controls while it fits there on two lines at
    // most, else on a row of its own above them.
    void arrange();

    AppModel &model_;
    QGridLayout *grid_;
    bool statusAbove_ = false;
    QProgressBar *progress_;
    QPropertyAnimation *progressMotion_;
    QLabel *statusLabel_;
    QString status_;
    bool alarm_ = false;
    QComboBox *after_;
    QLabel *afterLabel_; // not shown: names the picker for assistive technology
    QToolButton *report_;
    QPushButton *primary_;
    QPushButton *cancel_;
    QTimer refresh_; // the running summary, once a second
    QTimer coalesce_; // many model changes, one update
};
