#pragma once

#include <QWidget>

class QPushButton;

// Before any folder is chosen: what to drop here, and "Choose Folder…".
class EmptyState : public QWidget {
    Q_OBJECT

public:
    explicit EmptyState(QWidget *parent = nullptr);
    QPushButton *chooseButton() const { return choose_; }

signals:
    void chooseRequested();

private:
    QPushButton *choose_;
};
