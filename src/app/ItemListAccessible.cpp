/*
 * Presents the list view to assistive technology as a list with one object per row.
 * ItemListAccessible creates a RowAccessible when a row is first asked for, registers it with
 * QAccessible and keeps its id in rows_, so later requests get the same object. A row object holds
 * just the view and a row number and reads its answers from the view and model when asked. Since a
 * number means another item after a model reset, all row objects are deleted then, and again when
 * the list's own object goes.
 */
#include "app/ItemListAccessible.h"

#include "app/ItemListModel.h"
#include "app/ItemListView.h"

#include <QCoreApplication>
#include <QKeySequence>
#include <QPointer>
#include <QWindow>

namespace {

// The actions' names as assistive technology is told them; shown in the
// reader's language through localizedActionName.
const char *const showAction = QT_TRANSLATE_NOOP("ItemListView", "Show in File Manager");
// Translations are looked up by context and text together; localizedActionName must name the same
// contexts as these two lines.
const char *const retryAction = QT_TRANSLATE_NOOP("ItemRowDelegate", "Retry");

class RowAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    RowAccessible(ItemListView *view, int row) : view_(view), row_(row) {}

    int row() const { return row_; }

    // view_ turns null when the view is destroyed, and a row number can lie past the end of a
    // shorter list. The other methods use view_ unchecked, so this must hold before they are
    // called.
    bool isValid() const override { return view_ && row_ < view_->rows().rowCount(); }
    // No QObject stands behind a row, so Qt cannot find its interface by object; child() registers
    // it by hand.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return view_->window()->windowHandle(); }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(view_); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    void setText(QAccessible::Text, const QString &) override {}

    QString text(QAccessible::Text kind) const override
    {
        switch (kind) {
        case QAccessible::Name: return index().data(Qt::AccessibleTextRole).toString();
        case QAccessible::Description: return index().data(Qt::AccessibleDescriptionRole).toString();
        default: return {};
        }
    }

    QRect rect() const override
    {
        // visualRect is relative to the viewport. A row at (0, 40) in a viewport whose corner is
        // at (300, 200) on screen is reported at (300, 240).
        return view_->visualRect(index()).translated(view_->viewport()->mapToGlobal(QPoint()));
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.focusable = state.selectable = true;
        const QModelIndex shown = index();
        state.focused = view_->hasFocus() && view_->currentIndex() == shown;
        state.selected = view_->selectionModel()->isSelected(shown);
        // Invisible means scrolled wholly out of view; a row cut by the edge still counts as
        // visible.
        state.invisible = !view_->visualRect(shown).intersects(view_->viewport()->rect());
        return state;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast matters: the action interface is a second base class at another address, and a
        // bare this, turned into void *, would point at the wrong one.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }

    QStringList actionNames() const override
    {
        QStringList names{QString::fromLatin1(showAction)};
        const QModelIndex shown = index();
        // Retry comes and goes with the status and the phase, while the first action is offered at
        // all times.
        if (shown.data(int(ItemListModel::Role::status)).value<ItemStatus>().is<ItemStatus::Failed>()
            && shown.data(int(ItemListModel::Role::canRetry)).toBool())
            names << QString::fromLatin1(retryAction);
        return names;
    }

    QString localizedActionName(const QString &name) const override
    {
        const char *context = name == QLatin1String(retryAction) ? "ItemRowDelegate" : "ItemListView";
        return QCoreApplication::translate(context, name.toLatin1().constData());
    }

    QString localizedActionDescription(const QString &name) const override { return localizedActionName(name); }

    QStringList keyBindingsForAction(const QString &name) const override
    {
        if (name == QLatin1String(retryAction))
            return {QKeySequence(Qt::Key_Space).toString(QKeySequence::NativeText)};
        return {};
    }

    void doAction(const QString &name) override
    {
        // The caller may have read the names a while ago; asking again refuses a Retry that has
        // since become unavailable.
        if (!actionNames().contains(name))
            return;
        if (name == QLatin1String(retryAction))
            view_->rows().retry(index());
        else
            view_->reveal(index());
    }

private:
    // Made anew for each question, because a stored QModelIndex would not survive a model reset.
    QModelIndex index() const { return view_->rows().index(row_); }

    QPointer<ItemListView> view_;
    int row_;
};

} // namespace

ItemListAccessible::ItemListAccessible(ItemListView *view) : QAccessibleWidget(view, QAccessible::List)
{
    // a new scan: the rows' objects stand for other items now
    reset_ = QObject::connect(&view->rows(), &QAbstractItemModel::modelReset, view, [this] { forgetRows(); });
}

ItemListAccessible::~ItemListAccessible()
{
    // The connection's context is the view, which can outlive this object; left connected, the
    // next reset would call forgetRows() on a deleted object.
    QObject::disconnect(reset_);
    forgetRows();
}

QAccessibleInterface *ItemListAccessible::create(const QString &className, QObject *object)
{
    if (className == QLatin1String("ItemListView"))
        return new ItemListAccessible(static_cast<ItemListView *>(object));
    // Null leaves other classes to Qt's other factories.
    return nullptr;
}

// The constructor accepts nothing but an ItemListView, so the cast holds.
ItemListView *ItemListAccessible::view() const { return static_cast<ItemListView *>(widget()); }

int ItemListAccessible::childCount() const { return view()->rows().rowCount(); }

QAccessibleInterface *ItemListAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    if (const auto known = rows_.find(index); known != rows_.end())
        return QAccessible::accessibleInterface(known->second);
    auto *row = new RowAccessible(view(), index);
    // Registering puts the object in QAccessible's cache; the id is what forgetRows() later needs
    // to delete it.
    rows_.emplace(index, QAccessible::registerAccessibleInterface(row));
    return row;
}

int ItemListAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    const auto *row = dynamic_cast<const RowAccessible *>(child);
    // The cast gives null for a foreign or null child, and the parent check turns away rows of
    // another list; both yield -1.
    return row && row->parent() == this ? row->row() : -1;
}

QAccessibleInterface *ItemListAccessible::childAt(int x, int y) const
{
    // The point arrives in screen coordinates. Below the last row there is no valid index, hence
    // no child.
    const QModelIndex index = view()->indexAt(view()->viewport()->mapFromGlobal(QPoint(x, y)));
    return index.isValid() ? child(index.row()) : nullptr;
}

QAccessibleInterface *ItemListAccessible::focusChild() const
{
    const QModelIndex current = view()->currentIndex();
    return view()->hasFocus() && current.isValid() ? child(current.row()) : nullptr;
}

void ItemListAccessible::forgetRows()
{
    // Deletes the object along with its id, so the ids in rows_ are dead until the clear below.
    for (const auto &[row, id] : rows_)
        QAccessible::deleteAccessibleInterface(id);
    rows_.clear();
}
