#pragma once

#include "model/AppModel.h"

#include <QWidget>

class QLabel;
class QPushButton;

class SymbolView;

// A scan that found nothing of the current kind, and the way to the other
// kind when there is some; or a chosen folder that isn't there or can't be
// read, the system's reason, and the way to choose another.
class NothingFound : public QWidget {
    Q_OBJECT

public:
    NothingFound(AppModel &model, QWidget *parent = nullptr);

    QString title() const;
    QString description() const;
    QPushButton *switchButton() const { return switch_; }
    QPushButton *chooseButton() const { return choose_; }

    void update();

signals:
    void chooseRequested();

private:
    void showFolderError(int error);

    AppModel &model_;
    SymbolView *found_;
    SymbolView *failed_;
    QLabel *title_;
    QLabel *description_;
    QPushButton *switch_;
    QPushButton *choose_;
};
