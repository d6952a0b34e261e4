#pragma once

#include "model/AppModel.h"

#include <QWidget>

class QLabel;
class QPushButton;

// A scan that found nothing of the current kind, and the way to the other
// kind when there is some.
class NothingFound : public QWidget {
    Q_OBJECT

public:
    NothingFound(AppModel &model, QWidget *parent = nullptr);

    QString title() const;
    QString description() const;
    QPushButton *switchButton() const { return switch_; }

    void update();

private:
    AppModel &model_;
    QLabel *title_;
    QLabel *description_;
    QPushButton *switch_;
};
