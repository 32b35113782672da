#pragma once
// The tools panel's list (Cleaningtoolslist): the tool picture file names of the selected list
// row in order, each of which the user can mark. It holds at most ten tools once a change is
// done; an addition beyond them is refused.

#include "sweepbook/core/datamanager.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace sweepbook {

class Toollist
{
public:
    // The tools of a row, none marked.
    void assign(const QStringList &names);

    const QStringList &names() const { return m_names; }
    int size() const { return int(m_names.size()); }
    bool marked(int i) const { return m_marked[i]; }
    void toggle(int i) { m_marked[i] = !m_marked[i]; }

    // Appends the chosen names in order, unmarked. When the list would go beyond ten, the
    // name that would be the eleventh is left out and the rest are not looked at; returns
    // false then.
    bool appendchosen(const QStringList &chosen);

    // Removes the marked entries, from the last to the first.
    void removemarked();

    // The list as a row's tool entries: the names, then empty entries.
    ToolRow row() const;

private:
    QStringList m_names;
    QList<bool> m_marked;
};

} // namespace sweepbook
