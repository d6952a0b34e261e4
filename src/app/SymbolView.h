#pragma once

#include <QIcon>
#include <QWidget>

// A symbol drawn afresh at every paint, so that it takes the colours of the
// moment: a switch between light and dark carries through without a restart.
class SymbolView : public QWidget {
    Q_OBJECT

public:
    SymbolView(QIcon icon, int size, QWidget *parent = nullptr);

    QSize sizeHint() const override { return {size_, size_}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QIcon icon_;
    int size_;
};
