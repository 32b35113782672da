#pragma once
// The plan of the day as a table: a row for each planned row of the working list, with its
// place, what is cleaned, its minutes and how many days it is overdue ("未実施" for a row never
// done), and the check box "済" that marks the list row done today. Every cell can be read by
// assistive technology; the check box follows the list row's completion date, so that an undo
// shows in it at once.

#include <QAbstractTableModel>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace sweepbook {

class Planmodel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { placecolumn, detailscolumn, minutescolumn, overduecolumn, donecolumn };
    static constexpr int columns = 5;

    struct Line
    {
        int entry = 0; // the due row it stands for
        QString place;
        QString details;
        int minutes = 0;
        std::optional<qint64> overdays; // none: never done
    };

    // done(entry): whether the row is done today, or none when it is no longer in the list;
    // tick(entry, done): the check box was ticked or cleared.
    Planmodel(std::function<std::optional<bool>(int entry)> done,
              std::function<void(int entry, bool done)> tick, QObject *parent = nullptr);

    void setlines(std::vector<Line> lines);
    const std::vector<Line> &lines() const { return m_lines; }
    // The list's cells changed: the check boxes show it.
    void refreshticks();
    // Rows of the list were inserted or deleted: a row whose list row went is shown so.
    void refreshrows();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

private:
    std::function<std::optional<bool>(int)> m_done;
    std::function<void(int, bool)> m_tick;
    std::vector<Line> m_lines;
};

} // namespace sweepbook
