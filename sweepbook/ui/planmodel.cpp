/*
 * A table model over Line values that setlines replaces as a whole, with a model reset. The done
 * state is not stored: data and flags call the done callback with the line's entry each time.
 * Because of this, refreshticks only announces the check column, and refreshrows announces every
 * cell after list rows came or went. A line whose entry gets no answer from done is disabled and
 * gets a tooltip. Ticking an enabled box hands the entry and the new state to tick and leaves the
 * lines unchanged.
 */
#include "sweepbook/ui/planmodel.h"

namespace sweepbook {

namespace {

const char16_t *const captions[Planmodel::columns] = {u"場所", u"詳細", u"分", u"超過(日)", u"済"};

} // namespace

Planmodel::Planmodel(std::function<std::optional<bool>(int)> done,
                     std::function<void(int, bool)> tick, QObject *parent)
    : QAbstractTableModel(parent)
    , m_done(std::move(done))
    , m_tick(std::move(tick))
{}

void Planmodel::setlines(std::vector<Line> lines)
{
    beginResetModel();
    m_lines = std::move(lines);
    endResetModel();
}

void Planmodel::refreshticks()
{
    if (!m_lines.empty())
        emit dataChanged(index(0, donecolumn), index(rowCount() - 1, donecolumn),
                         {Qt::CheckStateRole, Qt::AccessibleTextRole});
}

void Planmodel::refreshrows()
{
    if (!m_lines.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columns - 1));
}

int Planmodel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_lines.size());
}

int Planmodel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : columns;
}

QVariant Planmodel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Line &line = m_lines[std::size_t(index.row())];
    const std::optional<bool> done = m_done(line.entry);
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        switch (column) {
        case placecolumn:
            return line.place;
        case detailscolumn:
            return line.details;
        case minutescolumn:
            return line.minutes;
        case overduecolumn:
            // A line with overdays shows that number of days; one without shows "未実施".
            return line.overdays ? QVariant(*line.overdays) : QStringLiteral("未実施");
        default:
            return {};
        }
    case Qt::AccessibleTextRole:
        // Screen readers get "済" or "未" for the check column instead of a check state; a line
        // whose row went from the list reads as "未". The other columns reuse their display text.
        if (column == donecolumn)
            return done.value_or(false) ? QStringLiteral("済") : QStringLiteral("未");
        return data(index, Qt::DisplayRole).toString();
    case Qt::CheckStateRole:
        if (column == donecolumn)
            return done.value_or(false) ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::TextAlignmentRole:
        if (column == minutescolumn || column == overduecolumn)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        if (column == donecolumn)
            return QVariant(Qt::AlignCenter);
        return {};
    case Qt::ToolTipRole:
        // The tooltip appears only when done gives no answer, that is, when the line's list row
        // was deleted.
        if (!done)
            return QStringLiteral("この行は作業リストから削除されました");
        return {};
    default:
        return {};
    }
}

QVariant Planmodel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < columns)
        return QString::fromUtf16(captions[section]);
    if (orientation == Qt::Vertical && role == Qt::DisplayRole)
        return section + 1;
    return {};
}

Qt::ItemFlags Planmodel::flags(const QModelIndex &index) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return Qt::NoItemFlags;
    // A line whose list row went is neither enabled nor selectable, so its check box cannot be
    // ticked.
    if (!m_done(m_lines[std::size_t(index.row())].entry))
        return Qt::NoItemFlags; // its row went from the list
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == donecolumn)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

bool Planmodel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Only check-state edits in the done column of an enabled line pass through this test; every
    // other edit is refused with false.
    if (role != Qt::CheckStateRole || index.column() != donecolumn ||
        !(flags(index) & Qt::ItemIsUserCheckable))
        return false;
    // The model keeps nothing itself: the box shows the new state only once done answers
    // differently and the view is told, for example through refreshticks.
    m_tick(m_lines[std::size_t(index.row())].entry, value.toInt() == Qt::Checked);
    return true;
}

} // namespace sweepbook
