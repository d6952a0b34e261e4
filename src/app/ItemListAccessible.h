#pragma once

#include <QAccessibleWidget>
#include <QMetaObject>

#include <unordered_map>

class ItemListView;

// The item list as assistive technology meets it: a list item per row, named
// by its item and described by its state in words, offering what the row
// itself offers (Show in File Manager, Retry). Qt's own cells offer only a
// selection "Toggle", which means nothing here.
class ItemListAccessible : public QAccessibleWidget {
public:
    explicit ItemListAccessible(ItemListView *view);
    ~ItemListAccessible() override;

    // For QAccessible::installFactory.
    static QAccessibleInterface *create(const QString &className, QObject *object);

    int childCount() const override;
    // Row `index`: Qt's item view tells focus and selection by row.
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;

private:
    ItemListView *view() const;
    void forgetRows();

    mutable std::unordered_map<int, QAccessible::Id> rows_;
    QMetaObject::Connection reset_;
};
