#include "app/SymbolView.h"

#include <QEvent>
#include <QPainter>

SymbolView::SymbolView(QIcon icon, int size, QWidget *parent) : QWidget(parent), icon_(std::move(icon)), size_(size)
{
    setFixedSize(size, size);
}

void SymbolView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    icon_.paint(&painter, rect(), Qt::AlignCenter);
}

void SymbolView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // the tints read the application's palette, which a theme change replaces
    if (event->type() == QEvent::ThemeChange || event->type() == QEvent::ApplicationPaletteChange)
        update();
}
