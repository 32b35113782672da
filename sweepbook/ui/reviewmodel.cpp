/*
 * A table model over cycle reviews of worklist rows, built once from the list, the reviews and a
 * tracker given the reviewed row indices. The tracker maps each review to its current list row, or
 * to a value below zero when that row was deleted. Live cells read the list through the tracker,
 * while place and details fall back to texts copied at construction. sortvalue gives one typed
 * value per cell, used as is for sortrole and formatted for display. Reviewsort orders rows by
 * that role and keeps empty cells last.
 */
#include "sweepbook/ui/reviewmodel.h"

#include "shared/core/numbers.h"
#include "sweepbook/core/cleaningplan.h"

namespace sweepbook {

namespace {

const char16_t *const captions[Reviewmodel::columns] = {
    u"場所", u"詳細", u"頻度(日)", u"回数", u"間隔の中央値(日)", u"周期内(%)", u"提案(日)"};

std::vector<int> rowsof(const std::vector<Cyclereview> &review)
{
    std::vector<int> rows;
    for (const Cyclereview &row : review)
        rows.push_back(row.index);
    return rows;
}

} // namespace

Reviewmodel::Reviewmodel(const Worklist &list, std::vector<Cyclereview> review, QObject *parent)
    : QAbstractTableModel(parent)
    , m_list(list)
    , m_review(std::move(review))
    , m_tracker(rowsof(m_review))
{
    for (const Cyclereview &row : m_review)
        m_texts.emplace_back(runningplace(list, row.index), list[std::size_t(row.index)][details]);
}

void Reviewmodel::refresh()
{
    if (!m_review.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columns - 1));
}

int Reviewmodel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_review.size());
}

int Reviewmodel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : columns;
}

QVariant Reviewmodel::sortvalue(int row, int column) const
{
    const Cyclereview &review = m_review[std::size_t(row)];
    // When at is below zero the list row is gone: place and details come from the copies, and
    // frequency and the on-time percentage stay empty.
    const int at = m_tracker.row(row);
    switch (column) {
    case placecolumn:
        return at < 0 ? m_texts[std::size_t(row)].first : runningplace(m_list, at);
    case detailscolumn:
        return at < 0 ? m_texts[std::size_t(row)].second : m_list[std::size_t(at)][details];
    case frequencycolumn:
        // An empty frequency text gives no value; otherwise the value is the number its text
        // begins with, as shared::leadingnumber reads it.
        if (at < 0 || m_list[std::size_t(at)][frequency].isEmpty())
            return {};
        return shared::leadingnumber(m_list[std::size_t(at)][frequency]);
    case countcolumn:
        return review.completions;
    default:
        break;
    }
    // A review without numbers still shows its count, but the median, on-time and suggestion cells
    // stay empty.
    if (!review.hasnumbers())
        return {};
    switch (column) {
    case mediancolumn:
        return review.median();
    case ontimecolumn: {
        if (at < 0)
            return {};
        const std::optional<int> percent =
            review.ontimepercent(shared::leadingnumber(m_list[std::size_t(at)][frequency]));
        return percent ? QVariant(*percent) : QVariant();
    }
    case suggestioncolumn:
        return review.suggestion();
    default:
        return {};
    }
}

QVariant Reviewmodel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const int row = index.row();
    const int column = index.column();
    switch (role) {
    case sortrole:
        return sortvalue(row, column);
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: {
        if (column == frequencycolumn) {
            const int at = m_tracker.row(row);
            // The frequency cell shows the list's text as typed, while sorting uses its leading
            // number.
            return at < 0 ? QString() : m_list[std::size_t(at)][frequency];
        }
        const QVariant value = sortvalue(row, column);
        if (column == mediancolumn && value.isValid())
            return QString::number(value.toDouble(), 'f', 1);
        return value.isValid() ? value.toString() : QString();
    }
    case Qt::TextAlignmentRole:
        // The frequency column and every column after it hold numbers, so they are right-aligned.
        if (column >= frequencycolumn)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    case Qt::ToolTipRole:
        if (m_tracker.row(row) < 0)
            return QStringLiteral("この行は作業リストから削除されました");
        return {};
    default:
        return {};
    }
}

QVariant Reviewmodel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < columns)
        return QString::fromUtf16(captions[section]);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags Reviewmodel::flags(const QModelIndex &index) const
{
    // A review whose list row was deleted can be neither selected nor used.
    if (!index.isValid() || index.row() >= rowCount() || m_tracker.row(index.row()) < 0)
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

bool Reviewsort::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const QVariant a = left.data(Reviewmodel::sortrole);
    const QVariant b = right.data(Reviewmodel::sortrole);
    if (a.isValid() != b.isValid()) {
        // Empty cells last, whichever the order: in a descending sort, Qt asks the other
        // way round.
        return sortOrder() == Qt::AscendingOrder ? a.isValid() : !a.isValid();
    }
    // Two empty cells count as equal.
    if (!a.isValid())
        return false;
    // Text cells such as place and details compare in the locale's order; all other values compare
    // as numbers, so 10 sorts after 9.
    if (a.typeId() == QMetaType::QString)
        return QString::localeAwareCompare(a.toString(), b.toString()) < 0;
    return a.toDouble() < b.toDouble();
}

} // namespace sweepbook
