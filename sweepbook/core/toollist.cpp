/*
 * Keeps a row's tool names and a mark for each in two parallel lists of equal length. Every change
 * updates both lists at the same index. appendchosen caps the list at toolsperrow, and row pads it
 * out to a full ToolRow.
 */
#include "sweepbook/core/toollist.h"

namespace sweepbook {

void Toollist::assign(const QStringList &names)
{
    m_names = names;
    m_marked = QList<bool>(names.size(), false);
}

bool Toollist::appendchosen(const QStringList &chosen)
{
    for (const QString &name : chosen) {
        m_names.append(name);
        m_marked.append(false);
        if (m_names.size() > toolsperrow) {
            // Index toolsperrow is the name just appended, so it is dropped together with its
            // mark.
            m_names.removeAt(toolsperrow);
            m_marked.removeAt(toolsperrow);
            return false;
        }
    }
    return true;
}

void Toollist::removemarked()
{
    for (qsizetype i = m_names.size() - 1; i >= 0; --i) {
        if (m_marked[i]) {
            m_names.removeAt(i);
            m_marked.removeAt(i);
        }
    }
}

ToolRow Toollist::row() const
{
    ToolRow row;
    for (int i = 0; i < toolsperrow; ++i)
        row[std::size_t(i)] = i < m_names.size() ? m_names[i] : QString();
    return row;
}

} // namespace sweepbook
