#include "app/ItemListView.h"

#include "app/DesktopUi.h"
#include "app/FileManager.h"
#include "app/ItemListModel.h"
#include "app/ItemRowDelegate.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QResizeEvent>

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
    setLayoutMode(Batched);
    setBatchSize(200);
    setMouseTracking(false);
    setAccessibleName(tr("Items"));

    ticker_.setInterval(tickInterval);
    connect(&ticker_, &QTimer::timeout, this, &ItemListView::tick);
    connect(rows_, &ItemListModel::rowsInWorkChanged, this, &ItemListView::rowsInWorkChanged);
    connect(rows_, &ItemListModel::leadChanged, this, &ItemListView::follow);
    connect(delegate_, &ItemRowDelegate::retryClicked, rows_, &ItemListModel::retry);
    connect(this, &QAbstractItemView::doubleClicked, this, &ItemListView::reveal);
}

void ItemListView::resizeEvent(QResizeEvent *event)
{
    QListView::resizeEvent(event);
    // The rows' texts wrap, so a new width gives new heights; a new height
    // alone (the footer's bar coming and going) changes none of them.
    if (event->size().width() != event->oldSize().width())
        scheduleDelayedItemsLayout();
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
    if (topLeft == bottomRight && reshaped)
        checkHeight(topLeft);
}

void ItemListView::checkHeight(const QModelIndex &index)
{
    const QRect shown = visualRect(index);
    if (shown.isEmpty())
        return; // not laid out yet
    // A row's own rect is the delegate's answer of now; the room the layout
    // gave it ends where the next row (or the whole list) begins.
    const QModelIndex next = index.siblingAtRow(index.row() + 1);
    const int end = next.isValid() ? visualRect(next).top() : contentsSize().height() - verticalOffset();
    const int height = delegate_->height(index, viewport()->width(), font());
    if (height != end - shown.top())
        emit delegate_->sizeHintChanged(index);
}

void ItemListView::follow(const QModelIndex &lead)
{
    const QPersistentModelIndex old = std::exchange(lead_, QPersistentModelIndex(lead));
    if (!lead.isValid())
        return;
    // The user who scrolled the previous item away keeps the view they chose.
    if (old.isValid() && !visualRect(old).intersects(viewport()->rect()))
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
    QListView::keyPressEvent(event);
}
