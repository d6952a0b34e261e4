#pragma once

#include "model/AppModel.h"

#include <QListView>
#include <QTimer>

#include <set>

class ItemListModel;
class ItemRowDelegate;
class QMenu;

// The found items, one painted row each. Follows the active item while the
// user leaves it in view (a key that moves nothing brings it back), and
// redraws the rows in work while there are any.
class ItemListView : public QListView {
    Q_OBJECT

public:
    ItemListView(AppModel &model, QWidget *parent = nullptr);

    ItemListModel &rows() const { return *rows_; }
    // The row's context menu, shown without waiting.
    QMenu *contextMenu(const QModelIndex &index);
    // The folder that holds the item, selected in the file manager.
    void reveal(const QModelIndex &index);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles) override;
    void reset() override;

private:
    void follow(const QModelIndex &lead);
    bool shows(const QModelIndex &index, const QRect &area) const;
    void tick();
    void rowsInWorkChanged(const std::set<int> &rows);
    // A row whose texts now wrap differently gets its new height.
    void checkHeight(const QModelIndex &index);
    void copyMessage(const QModelIndex &index);

    ItemListModel *rows_;
    ItemRowDelegate *delegate_;
    QTimer ticker_; // one for the whole list
    std::set<int> inWork_; // the rows the ticker redraws
    QPersistentModelIndex lead_; // the first item in work, which the list follows
};
