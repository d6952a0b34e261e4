#pragma once

#include <QWidget>

class QPushButton;

// While the chosen folder is scanned: a busy bar and Cancel.
class ScanningState : public QWidget {
    Q_OBJECT

public:
    explicit ScanningState(QWidget *parent = nullptr);
    QPushButton *cancelButton() const { return cancel_; }

signals:
    void cancelRequested();

private:
    QPushButton *cancel_;
};
