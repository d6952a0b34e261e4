#pragma once

#include "app/ItemRowLayout.h"

#include <QAbstractItemDelegate>
#include <QFont>
#include <QIcon>
#include <QPersistentModelIndex>

#include <vector>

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
    // The row's height at `width`, as last measured.
    int height(const QModelIndex &index, int width, const QFont &font) const;
    // Measures the row again, as its texts changed; true when its height did.
    bool remeasure(const QModelIndex &index, int width, const QFont &font);
    // Every row is measured again when next asked: a new list.
    void forgetHeights();

signals:
    void retryClicked(const QModelIndex &index);

private:
    void paintSpinner(QPainter *painter, const QRectF &rect, const QColor &colour) const;
    void paintRetry(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect, bool enabled,
                    bool pressed) const;

    struct Measured {
        int height = -1; // not measured yet
        bool wraps = false; // a new width can change it
    };
    Measured measure(const QModelIndex &index, int width, const QFont &font) const;
    // Keeps what still holds at this width and font.
    void fitHeights(int rows, int width, const QFont &font) const;

    QIcon pending_, done_, failed_, retry_;
    QPersistentModelIndex pressed_; // the row whose Retry is held down
    // The list lays out every row again whenever one row's height changes,
    // which must take a frame, not a second, at 20,000 rows: asking each
    // row's texts would.
    mutable std::vector<Measured> heights_;
    mutable std::vector<int> plainHeights_; // by the count of lines that don't wrap
    mutable int width_ = -1;
    mutable QFont font_;
};
