#include "app/ItemListView.h"

#include "app/DesktopUi.h"
#include "app/FileManager.h"
#include "app/ItemListAccessible.h"
#include "app/ItemListModel.h"
#include "app/ItemRowDelegate.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QResizeEvent>
#include <QScrollBar>

namespace {

// Fast enough for the spinners; the texts change with the whole second.
constexpr std::chrono::milliseconds tickInterval{100};

ItemStatus statusOf(const QModelIndex &index)
{
    return index.data(int(ItemListModel::Role::status)).value<ItemStatus>();
}

} // namespace

ItemListView::ItemListView(AppModel &model, QWidget *parent)
    : QListView(parent), rows_(new ItemListModel(model, this)), delegate_(new ItemRowDelegate(this))
{
    setModel(rows_);
    setItemDelegate(delegate_);
    setAlternatingRowColors(true);
    setVerticalScrollMode(ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(SingleSelection);
    setFrameShape(NoFrame);
    setMouseTracking(false);
    setAccessibleName(tr("Items"));
    static const bool accessible = (QAccessible::installFactory(&ItemListAccessible::create), true);
    Q_UNUSED(accessible);

    ticker_.setInterval(tickInterval);
    connect(&ticker_, &QTimer::timeout, this, &ItemListView::tick);
    connect(rows_, &ItemListModel::rowsInWorkChanged, this, &ItemListView::rowsInWorkChanged);
    connect(rows_, &ItemListModel::leadChanged, this, &ItemListView::follow);
    connect(delegate_, &ItemRowDelegate::retryClicked, rows_, &ItemListModel::retry);
    connect(this, &QAbstractItemView::doubleClicked, this, &ItemListView::reveal);
}

void ItemListView::resizeEvent(QResizeEvent *event)
{
    // A row in work that was shown stays shown, whichever edge moved.
    const bool leadShown = lead_.isValid() && shows(lead_, QRect(QPoint(), event->oldSize()));
    QListView::resizeEvent(event);
    // The rows' texts wrap, so a new width gives new heights, laid out before
    // the next paint; a new height alone (the footer's bar coming and going)
    // changes none of them.
    if (event->size().width() != event->oldSize().width())
        doItemsLayout();
    if (leadShown)
        scrollTo(lead_, EnsureVisible);
}

void ItemListView::reset()
{
    delegate_->forgetHeights();
    QListView::reset();
}

void ItemListView::rowsInWorkChanged(const std::set<int> &rows)
{
    inWork_ = rows;
    if (inWork_.empty())
        ticker_.stop();
    else if (!ticker_.isActive())
        ticker_.start();
}

void ItemListView::tick()
{
    // their notes come with the time
    for (const int row : inWork_) {
        const QModelIndex index = rows_->index(row);
        checkHeight(index);
        update(index);
    }
}

void ItemListView::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles)
{
    QListView::dataChanged(topLeft, bottomRight, roles);
    const bool reshaped = roles.isEmpty() || roles.contains(int(ItemListModel::Role::detail))
                          || roles.contains(int(ItemListModel::Role::status));
    if (!reshaped)
        return;
    if (topLeft == bottomRight) {
        checkHeight(topLeft);
    } else {
        // every row anew (the statuses a new scan clears), measured as the list is next laid out
        delegate_->forgetHeights();
        scheduleDelayedItemsLayout();
    }
}

void ItemListView::checkHeight(const QModelIndex &index)
{
    // every row's place below it moves: the whole list again, from the heights known
    if (delegate_->remeasure(index, viewport()->width(), font()))
        doItemsLayout();
}

bool ItemListView::shows(const QModelIndex &index, const QRect &area) const
{
    return visualRect(index).intersects(area);
}

void ItemListView::follow(const QModelIndex &lead)
{
    const QPersistentModelIndex old = std::exchange(lead_, QPersistentModelIndex(lead));
    if (!lead.isValid())
        return;
    // The user who scrolled the previous item away keeps the view they chose.
    if (old.isValid() && !shows(old, viewport()->rect()))
        return;
    scrollTo(lead, PositionAtCenter);
}

QMenu *ItemListView::contextMenu(const QModelIndex &index)
{
    if (!index.isValid())
        return nullptr;
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(tr("Show in File Manager"), this, [this, row = QPersistentModelIndex(index)] {
        if (row.isValid()) // a new scan while the menu was open
            reveal(row);
    });
    if (statusOf(index).is<ItemStatus::Failed>())
        menu->addAction(tr("Copy Message"), this, [this, index] { copyMessage(index); });
    return menu;
}

void ItemListView::reveal(const QModelIndex &index)
{
    FileManager::showItem(index.data(int(ItemListModel::Role::folder)).toString());
}

void ItemListView::contextMenuEvent(QContextMenuEvent *event)
{
    const bool keyboard = event->reason() == QContextMenuEvent::Keyboard;
    const QModelIndex index = keyboard ? currentIndex() : indexAt(event->pos());
    QMenu *menu = contextMenu(index);
    if (!menu)
        return;
    const QPoint at = keyboard ? visualRect(index).center() : event->pos();
    menu->popup(viewport()->mapToGlobal(at));
}

void ItemListView::copyMessage(const QModelIndex &index)
{
    const ItemStatus status = statusOf(index);
    if (const auto *failure = status.as<ItemStatus::Failed>())
        DesktopUi::copyText(failure->shown);
}

void ItemListView::keyPressEvent(QKeyEvent *event)
{
    const QModelIndex index = currentIndex();
    if (index.isValid() && event->matches(QKeySequence::Copy)) {
        copyMessage(index);
        return;
    }
    // the desktop's other key for a context menu
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        const QPoint at = visualRect(index).center();
        QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, at, viewport()->mapToGlobal(at));
        contextMenuEvent(&menuKey);
        return;
    }
    // the focused row's Retry, as Space presses a focused button
    if (index.isValid() && event->key() == Qt::Key_Space && statusOf(index).is<ItemStatus::Failed>()) {
        rows_->retry(index);
        return;
    }
    const int scrolled = verticalScrollBar()->value();
    QListView::keyPressEvent(event);
    // A key that moved nothing, while the row in work is out of view: the way
    // back to it from the keyboard, where scrolling back is the mouse's.
    static const std::set<int> modifiers{Qt::Key_Shift,    Qt::Key_Control, Qt::Key_Alt,
                                         Qt::Key_AltGr,    Qt::Key_Meta,    Qt::Key_Super_L,
                                         Qt::Key_Super_R,  Qt::Key_CapsLock, Qt::Key_NumLock};
    if (lead_.isValid() && currentIndex() == index && verticalScrollBar()->value() == scrolled
        && !modifiers.count(event->key()) && !shows(lead_, viewport()->rect()))
        scrollTo(lead_, PositionAtCenter);
}
