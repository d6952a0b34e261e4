/*
 * Draws a rounded accent frame over its parent, starting hidden and following the parent's size
 * through an event filter.
 */
#include "app/DropHighlight.h"

#include "app/Look.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

DropHighlight::DropHighlight(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    parent->installEventFilter(this); // to follow the window's size
    setGeometry(parent->rect());
    hide();
}

bool DropHighlight::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    // False lets the parent still handle its own resize.
    return false;
}

void DropHighlight::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A stroke straddles its path, so the path runs 7.5 from the edge and the line covers 6 to 9.
    // The radius of 10.5 gives an outer corner of 12.
    constexpr qreal line = 3, inset = 6;
    // inside its frame: the stroke's outer edge lies on the inset rectangle
    const QRectF frame =
        QRectF(rect()).adjusted(inset + line / 2, inset + line / 2, -inset - line / 2, -inset - line / 2);
    painter.setPen(QPen(Look::accent(palette()), line));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(frame, 12 - line / 2, 12 - line / 2);
}
