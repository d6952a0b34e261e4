/*
 * Presents the items of AppModel as a flat list and turns its signals into row changes. It keeps a
 * copy of the items, a map from path to row and the set of rows in work; reload() builds all three
 * together, and they must agree, since status signals arrive by path and leave by row. Statuses
 * are not copied: data() asks the model each time, so a signal only has to say which rows and
 * roles to read again.
 */
#include "app/ItemListModel.h"

#include "core/ModeWords.h"
#include "model/PathText.h"

#include <QStringList>

namespace {

// What a new status changes of a row.
const QList<int> statusRoles{int(ItemListModel::Role::status), int(ItemListModel::Role::progress),
                             int(ItemListModel::Role::detail), Qt::AccessibleDescriptionRole};
// For changes that alter a row's wording but leave its status and progress alone.
const QList<int> detailRoles{int(ItemListModel::Role::detail), Qt::AccessibleDescriptionRole};
const QList<int> retryRoles{int(ItemListModel::Role::canRetry), Qt::AccessibleDescriptionRole};

} // namespace

ItemListModel::ItemListModel(AppModel &model, QObject *parent)
    : QAbstractListModel(parent), model_(model), clock_(&model.clock())
{
    connect(&model_, &AppModel::scannedChanged, this, &ItemListModel::reload);
    connect(&model_, &AppModel::modeChanged, this, &ItemListModel::reload);
    connect(&model_, &AppModel::statusChanged, this, &ItemListModel::statusChanged);
    connect(&model_, &AppModel::statusReset, this, [this] {
        inWork_.clear();
        emit rowsInWorkChanged(inWork_);
        allChanged(statusRoles);
    });
    // canRetry follows the phase, the removing text (of a row in work) the
    // after-action; a row in work counts its quiet time from the last activity
    connect(&model_, &AppModel::phaseChanged, this, [this] { allChanged(retryRoles); });
    for (auto signal : {&AppModel::afterZipChanged, &AppModel::afterUnzipChanged, &AppModel::lastActivityChanged})
        connect(&model_, signal, this, [this] {
            for (const int row : inWork_)
                emit dataChanged(index(row), index(row), detailRoles);
        });
    connect(&model_.runner(), &RunController::inWorkChanged, this, &ItemListModel::leadMoved);
    // Picks up whatever the model found before the connections were made.
    reload();
}

// A valid parent is a row, and rows of a flat list have no children.
int ItemListModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(items_.size()); }

QVariant ItemListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const int row = index.row();
    switch (role) {
    case int(Role::status): return QVariant::fromValue(model_.statusOf(item(row).path));
    case int(Role::progress): {
        const ItemRow::Values shown = values(row, false);
        // The floor of 1 avoids dividing by zero for an item without contents. A shown count of 30
        // out of 120 gives 0.25.
        return double(ItemRow::shownCount(shown)) / double(std::max<std::int64_t>(1, shown.item.itemCount));
    }
    case int(Role::canRetry): return canRetry();
    case int(Role::detail): return QVariant::fromValue(detail(values(row, false)));
    case int(Role::folder): return pathText(item(row).path.parent_path());
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: return model_.displayName(item(row));
    case Qt::AccessibleDescriptionRole: {
        const ItemRow::Values shown = values(row);
        QStringList texts = ItemRow::spoken(shown, detail(shown));
        // the painted Retry button has no accessible object of its own
        if (shown.status.is<ItemStatus::Failed>())
            texts << (shown.canRetry ? tr("Retry: Space") : tr("Retry: unavailable during a scan or a run"));
        return texts.join(QLatin1Char('\n'));
    }
    default: return {};
    }
}

QHash<int, QByteArray> ItemListModel::roleNames() const
{
    // Starts from the inherited names, so the display role and the other standard ones stay
    // reachable.
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert({{int(Role::status), "status"},
                  {int(Role::progress), "progress"},
                  {int(Role::canRetry), "canRetry"},
                  {int(Role::detail), "detail"},
                  {int(Role::folder), "folder"}});
    return names;
}

ItemRow::Values ItemListModel::values(int row, bool named) const
{
    const SidecarItem &found = item(row);
    // Filled by position: the order must match the fields of ItemRow::Values.
    return {named ? model_.displayName(found) : QString(),
            found,
            model_.statusOf(found.path),
            model_.lastActivity(found.path),
            model_.afterRun(),
            canRetry(),
            ModeWords::of(model_.mode()).readOnly};
}

// Looks at the phase alone and so answers alike for each row; whoever offers Retry has to check
// for a failed status too.
bool ItemListModel::canRetry() const
{
    const AppModel::Phase phase = model_.phase();
    return phase != AppModel::Phase::scanning && phase != AppModel::Phase::running;
}

std::optional<int> ItemListModel::rowOf(const std::filesystem::path &path) const
{
    // Compared as exact text: the same folder spelled with a trailing slash would not be found.
    const auto found = rows_.find(path.native());
    if (found == rows_.end())
        return std::nullopt;
    return found->second;
}

ItemRow::Detail ItemListModel::detail(const ItemRow::Values &values) const
{
    return ItemRow::detail(values, ItemRow::inWork(values.status) ? clock_->now() : QDateTime());
}

void ItemListModel::retry(const QModelIndex &index)
{
    // The phase is asked again because a scan or run may have begun since Retry was offered.
    if (index.isValid() && canRetry())
        model_.run({item(index.row())}, model_.preferences());
}

void ItemListModel::reload()
{
    // Views must hear of the reset before items_ changes, and may read rows again only once the
    // map and the set match the new items.
    beginResetModel();
    items_ = model_.items();
    rows_.clear();
    rows_.reserve(items_.size());
    // Row numbers of the old list mean nothing in the new one, so the set is rebuilt from the
    // statuses.
    inWork_.clear();
    for (size_t row = 0; row < items_.size(); ++row) {
        rows_.emplace(items_[row].path.native(), int(row));
        if (ItemRow::inWork(model_.statusOf(items_[row].path)))
            inWork_.insert(int(row));
    }
    endResetModel();
    // Sent after the reset has ended, so that listeners can look up the new rows at once.
    emit rowsInWorkChanged(inWork_);
}

void ItemListModel::statusChanged(const std::filesystem::path &path)
{
    const std::optional<int> row = rowOf(path);
    if (!row)
        return; // an item of the other mode
    const bool working = ItemRow::inWork(model_.statusOf(path));
    // Signals only when a row enters or leaves the set. Going from one working state to another
    // changes the status below but not the set; with rows 2 and 5 in work, 2 finishing sends {5}.
    if (working != bool(inWork_.count(*row))) {
        if (working)
            inWork_.insert(*row);
        else
            inWork_.erase(*row);
        emit rowsInWorkChanged(inWork_);
    }
    const QModelIndex changed = index(*row);
    emit dataChanged(changed, changed, statusRoles);
}

void ItemListModel::leadMoved()
{
    // The front of the runner's list is the lead. Others starting or finishing behind it leave it
    // as it is, and nothing is sent.
    const std::vector<std::filesystem::path> inWork = model_.runner().inWork();
    std::optional<std::filesystem::path> lead = inWork.empty() ? std::nullopt : std::optional(inWork.front());
    if (lead == lead_)
        return;
    lead_ = std::move(lead);
    // A lead that is not in this list is remembered all the same, but sent as an invalid index.
    const std::optional<int> row = lead_ ? rowOf(*lead_) : std::nullopt;
    emit leadChanged(row ? index(*row) : QModelIndex());
}

void ItemListModel::allChanged(const QList<int> &roles)
{
    // An empty list has no first or last row to name, and dataChanged needs valid indexes.
    if (!items_.empty())
        emit dataChanged(index(0), index(rowCount() - 1), roles);
}
