#pragma once

#include "model/AppModel.h"

#include <QObject>
#include <QTimer>

class QWidget;

// Tells the desktop about runs: their progress on the taskbar entry while
// they go, and, for one that ends while the window is in the background, the
// window's attention request and a notification with the footer's summary.
// Takes over the model's attention request for as long as it lives.
class RunAnnouncer : public QObject {
    Q_OBJECT

public:
    RunAnnouncer(AppModel &model, QWidget &window);
    ~RunAnnouncer() override;

private:
    void phaseChanged();
    void showProgress();
    void runEnded();

    AppModel &model_;
    QWidget &window_;
    QTimer progressTick_; // a 20,000-item run changes its progress far more often than a dock can show
    double progressShown_ = -1;
    bool progressVisible_ = false;
};
