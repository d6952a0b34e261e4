#pragma once

#include "app/ItemRowLayout.h"

#include <QAbstractItemDelegate>
#include <QIcon>
#include <QPersistentModelIndex>

class ItemListModel;

// Draws the rows of the item list (no widget per row) and presses their
// Retry buttons.
class ItemRowDelegate : public QAbstractItemDelegate {
    Q_OBJECT

public:
    explicit ItemRowDelegate(ItemListModel &rows, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

    // The row's layout within `rect`, as drawn now.
    ItemRowLayout layout(const QModelIndex &index, const QRect &rect, const QFont &font) const;
    int height(const QModelIndex &index, int width, const QFont &font) const;

private:
    void paintSpinner(QPainter *painter, const QRectF &rect, const QColor &colour) const;
    void paintRetry(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect, bool enabled,
                    bool pressed) const;

    ItemListModel &rows_;
    QIcon pending_, done_, failed_, retry_;
    QPersistentModelIndex pressed_; // the row whose Retry is held down
};
