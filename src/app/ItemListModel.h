#pragma once

#include "model/AppModel.h"
#include "model/ItemRow.h"

#include <QAbstractListModel>
#include <QDateTime>

#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

Q_DECLARE_METATYPE(ItemStatus)
Q_DECLARE_METATYPE(ItemRow::Detail)

// The found items of the current mode as list rows, identified by URL. A
// status change repaints its one row; only a new scan or a change of mode
// resets the list.
class ItemListModel : public QAbstractListModel {
    Q_OBJECT

public:
    // What a view reads of a row beside its name (the display role) and the
    // accessible texts.
    enum class Role {
        status = Qt::UserRole + 1, // ItemStatus
        progress, // double from 0 to 1: the bar of a working item
        canRetry, // bool: a failed item's Retry would run it now
        detail, // ItemRow::Detail: the lines under the name
        folder, // QString: the folder that holds the item
    };

    explicit ItemListModel(AppModel &model, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // What the row draws; `named` false leaves the name out, for its height.
    ItemRow::Values values(int row, bool named = true) const;
    const SidecarItem &item(int row) const { return items_[size_t(row)]; }
    std::optional<int> rowOf(const std::filesystem::path &path) const;

    // What the row says under its name; the clock is read only for a row in work.
    ItemRow::Detail detail(const ItemRow::Values &values) const;
    // The time rows are drawn at: the model's, unless a test sets another.
    void setClock(const Clock &clock) { clock_ = &clock; }

    // Runs the row's item alone, when a failed item's Retry may.
    void retry(const QModelIndex &index);

signals:
    // Rows whose item is working, checking or removing.
    void rowsInWorkChanged(const std::set<int> &rows);
    // The first item in work, which the list follows; invalid when none is
    // or it is not listed.
    void leadChanged(const QModelIndex &lead);

private:
    void reload();
    void statusChanged(const std::filesystem::path &path);
    void leadMoved();
    bool canRetry() const;
    void allChanged(const QList<int> &roles);

    AppModel &model_;
    std::vector<SidecarItem> items_;
    std::unordered_map<std::string, int> rows_; // by the URL's path
    std::set<int> inWork_;
    std::optional<std::filesystem::path> lead_;
    const Clock *clock_;
};
