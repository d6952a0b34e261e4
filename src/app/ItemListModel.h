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

// The found items of the current mode as list rows, identified by URL. A
// status change repaints its one row; only a new scan or a change of mode
// resets the list.
Q_DECLARE_METATYPE(ItemRow::Values)
Q_DECLARE_METATYPE(ItemRow::Detail)

class ItemListModel : public QAbstractListModel {
    Q_OBJECT

public:
    // What a delegate reads of a row, beside the name and the accessible texts.
    enum Role {
        ValuesRole = Qt::UserRole + 1, // ItemRow::Values
        MeasureRole, // ItemRow::Values without the name, for the row's height
        DetailRole, // ItemRow::Detail
    };

    explicit ItemListModel(AppModel &model, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    // What the row draws; `named` false leaves the name out, for its height.
    ItemRow::Values values(int row, bool named = true) const;
    const SidecarItem &item(int row) const { return items_[size_t(row)]; }
    std::optional<int> rowOf(const std::filesystem::path &url) const;
    // Rows whose item is working, checking or removing.
    const std::set<int> &rowsInWork() const { return inWork_; }

    // What the row says under its name; the clock is read only for a row in work.
    ItemRow::Detail detail(const ItemRow::Values &values) const;
    // The time rows are drawn at: the model's, unless a test sets another.
    void setClock(const Clock &clock) { clock_ = &clock; }

    void retry(int row);

signals:
    void rowsInWorkChanged();

private:
    void reload();
    void statusChanged(const std::filesystem::path &url);
    void allChanged();
    void rowsChanged(const std::set<int> &rows);

    AppModel &model_;
    std::vector<SidecarItem> items_;
    std::unordered_map<std::string, int> rows_; // by the URL's path
    std::set<int> inWork_;
    const Clock *clock_;
};
