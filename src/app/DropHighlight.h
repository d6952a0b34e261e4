#pragma once

#include <QWidget>

// The outline drawn over the whole window while a drag hovers over it;
// clicks pass through it.
class DropHighlight : public QWidget {
    Q_OBJECT

public:
    explicit DropHighlight(QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};
