#include "app/ItemListModel.h"

#include <QStringList>

ItemListModel::ItemListModel(AppModel &model, QObject *parent)
    : QAbstractListModel(parent), model_(model), clock_(&model.clock())
{
    connect(&model_, &AppModel::scannedChanged, this, &ItemListModel::reload);
    connect(&model_, &AppModel::modeChanged, this, &ItemListModel::reload);
    connect(&model_, &AppModel::statusChanged, this, &ItemListModel::statusChanged);
    connect(&model_, &AppModel::statusReset, this, [this] {
        inWork_.clear();
        emit rowsInWorkChanged();
        allChanged();
    });
    // canRetry follows the phase, the removing text the after-action
    connect(&model_, &AppModel::phaseChanged, this, &ItemListModel::allChanged);
    connect(&model_, &AppModel::afterZipChanged, this, &ItemListModel::allChanged);
    connect(&model_, &AppModel::afterUnzipChanged, this, &ItemListModel::allChanged);
    connect(&model_, &AppModel::lastActivityChanged, this, [this] { rowsChanged(inWork_); });
    reload();
}

int ItemListModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(items_.size()); }

QVariant ItemListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    switch (role) {
    case ValuesRole: return QVariant::fromValue(values(index.row()));
    case MeasureRole: return QVariant::fromValue(values(index.row(), false));
    case DetailRole: return QVariant::fromValue(detail(values(index.row(), false)));
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: return model_.displayName(item(index.row()));
    case Qt::AccessibleDescriptionRole: {
        const ItemRow::Values shown = values(index.row());
        const ItemRow::Detail detail = this->detail(shown);
        QStringList texts;
        for (const ItemRow::Line &line : detail.lines)
            texts << line.text;
        if (detail.beside)
            texts << detail.beside->text;
        // the painted Retry button has no accessible object of its own
        if (shown.status.is<ItemStatus::Failed>())
            texts << (shown.canRetry ? tr("Retry: Space") : tr("Retry: unavailable during a scan or a run"));
        return texts.join(QLatin1Char('\n'));
    }
    default: return {};
    }
}

ItemRow::Values ItemListModel::values(int row, bool named) const
{
    const SidecarItem &found = item(row);
    const AppModel::Phase phase = model_.phase();
    return {named ? model_.displayName(found) : QString(),
            found,
            model_.statusOf(found.url),
            model_.lastActivity(found.url),
            model_.afterRun(),
            phase != AppModel::Phase::scanning && phase != AppModel::Phase::running};
}

std::optional<int> ItemListModel::rowOf(const std::filesystem::path &url) const
{
    const auto found = rows_.find(url.native());
    if (found == rows_.end())
        return std::nullopt;
    return found->second;
}

ItemRow::Detail ItemListModel::detail(const ItemRow::Values &values) const
{
    return ItemRow::detail(values, ItemRow::inWork(values.status) ? clock_->now() : QDateTime());
}

void ItemListModel::retry(int row)
{
    if (values(row).canRetry)
        model_.run({item(row)}, model_.preferences());
}

void ItemListModel::reload()
{
    beginResetModel();
    items_ = model_.items();
    rows_.clear();
    rows_.reserve(items_.size());
    inWork_.clear();
    for (size_t row = 0; row < items_.size(); ++row) {
        rows_.emplace(items_[row].url.native(), int(row));
        if (ItemRow::inWork(model_.statusOf(items_[row].url)))
            inWork_.insert(int(row));
    }
    endResetModel();
    emit rowsInWorkChanged();
}

void ItemListModel::statusChanged(const std::filesystem::path &url)
{
    const std::optional<int> row = rowOf(url);
    if (!row)
        return; // an item of the other mode
    const bool working = ItemRow::inWork(model_.statusOf(url));
    if (working != bool(inWork_.count(*row))) {
        if (working)
            inWork_.insert(*row);
        else
            inWork_.erase(*row);
        emit rowsInWorkChanged();
    }
    const QModelIndex changed = index(*row);
    emit dataChanged(changed, changed);
}

void ItemListModel::allChanged()
{
    if (!items_.empty())
        emit dataChanged(index(0), index(rowCount() - 1));
}

void ItemListModel::rowsChanged(const std::set<int> &rows)
{
    for (const int row : rows)
        emit dataChanged(index(row), index(row));
}
