#pragma once

#include "app/ItemRowLayout.h"

#include <QAbstractItemDelegate>
#include <QIcon>
#include <QPersistentModelIndex>

// Draws the rows of the item list (no widget per row) and presses their
// Retry buttons.
class ItemRowDelegate : public QAbstractItemDelegate {
    Q_OBJECT

public:
    explicit ItemRowDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

    // The row's layout within `rect`, as drawn now.
    ItemRowLayout layout(const QModelIndex &index, const QRect &rect, const QFont &font) const;
    int height(const QModelIndex &index, int width, const QFont &font) const;

signals:
    void retryClicked(const QModelIndex &index);

private:
    void paintSpinner(QPainter *painter, const QRectF &rect, const QColor &colour) const;
    void paintRetry(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect, bool enabled,
                    bool pressed) const;

    QIcon pending_, done_, failed_, retry_;
    QPersistentModelIndex pressed_; // the row whose Retry is held down
};
