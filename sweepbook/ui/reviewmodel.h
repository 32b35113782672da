#pragma once
// The review of the cycles as a table: a row for each row of the working list that names a
// place or what is cleaned, with "場所", "詳細", "頻度(日)", "回数", "間隔の中央値(日)",
// "周期内(%)" and "提案(日)". A row with fewer than two intervals shows its count only. The
// frequency, and the share in it, follow the list as it changes. Sorted by any column through
// Reviewsort, empty cells last whichever way.

#include "sweepbook/core/cyclereview.h"
#include "sweepbook/core/rowtracker.h"

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>

namespace sweepbook {

class Reviewmodel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column {
        placecolumn,
        detailscolumn,
        frequencycolumn,
        countcolumn,
        mediancolumn,
        ontimecolumn,
        suggestioncolumn
    };
    static constexpr int columns = 7;
    static constexpr int sortrole = Qt::UserRole;

    // list: the working list, read as it stands whenever a cell is shown; the rows follow it
    // through the tracker.
    Reviewmodel(const Worklist &list, std::vector<Cyclereview> review, QObject *parent = nullptr);

    // The list row a table row stands for now, or -1 when it went from the list.
    int listrow(int row) const { return m_tracker.row(row); }
    const Cyclereview &review(int row) const { return m_review[std::size_t(row)]; }
    Rowtracker &tracker() { return m_tracker; }
    // The list changed: the cells show it.
    void refresh();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    // The value a cell is sorted by: a number, a text, or none for an empty cell.
    QVariant sortvalue(int row, int column) const;

    const Worklist &m_list;
    std::vector<Cyclereview> m_review;
    std::vector<std::pair<QString, QString>> m_texts; // place and details as read
    Rowtracker m_tracker;
};

class Reviewsort : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
};

} // namespace sweepbook
