/*
 * Keeps one QUndoStack per page key, all in one QUndoGroup whose active stack is the shown page's.
 * Each page also keeps a map from stack index to the lines its records held at that step.
 * pageopened activates a page, starting a new stack when the content differs from what was left.
 * push, undo and redo move the index and then afterstep recomputes the Timetable's pagechanged
 * flag. store writes or restores the records, and pageleft deactivates the stack, dropping a
 * history that has no steps.
 */
#include "hourboard/ui/pagehistory.h"

#include "hourboard/core/records.h"

#include <QUndoGroup>
#include <QUndoStack>
#include <algorithm>
#include <utility>

namespace hourboard {

QString datepagekey(QDate date)
{
    return QStringLiteral("date ") + datekey(date);
}

QString weekpagekey(int weekday)
{
    return QStringLiteral("week ") + QString::number(weekday);
}

PageHistory::PageHistory(Timetable &timetable, QObject *parent)
    : QObject(parent)
    , m(timetable)
    , m_group(new QUndoGroup(this))
{}

PageHistory::~PageHistory() = default;

QUndoStack *PageHistory::shown() const
{
    return m_group->activeStack();
}

PageHistory::Page *PageHistory::shownpage()
{
    const auto found = m_pages.find(m_shownkey);
    return found == m_pages.end() ? nullptr : &found->second;
}

PageHistory::Lines PageHistory::linesof(const PageRecords &records)
{
    Lines found;
    // Collects the lines that matches accepts, in list order; position is the index of the first,
    // and stays -1 when none match.
    for (qsizetype i = 0; i < records.lines->size(); ++i) {
        if (!records.matches(records.lines->at(i)))
            continue;
        if (found.position < 0)
            found.position = i;
        found.lines << records.lines->at(i);
    }
    return found;
}

void PageHistory::putback(const PageRecords &records, const Lines &lines)
{
    // When the list already holds exactly these lines at the same position, it is left untouched.
    if (linesof(records) == lines)
        return;
    records.lines->removeIf(records.matches);
    // The lines go back as one block at their old first position, capped at the list's end. For
    // example, an old position of 5 in a list that now has 3 lines puts the block at 3. With no
    // lines the position is -1, and the loop inserts nothing.
    const qsizetype at = std::min(lines.position, records.lines->size());
    for (qsizetype i = 0; i < lines.lines.size(); ++i)
        records.lines->insert(at + i, lines.lines[i]);
}

void PageHistory::pageopened(const QString &key, const PageContent &shown,
                             const PageRecords &records)
{
    Page &page = m_pages[key];
    if (!page.stack || page.left != shown) {
        // A new history: none yet, or the page is no longer what its steps were taken on.
        delete page.stack;
        page.stack = new QUndoStack(m_group);
        // Step 0, where the history begins, is recorded as holding the records as they stand now.
        page.stored = {{0, linesof(records)}};
        page.holding = 0;
    }
    page.records = records;
    page.left.reset();
    m_shownkey = key;
    m_group->setActiveStack(page.stack);
    newsession();
    m.pagechanged = !holdsshown(page);
    Q_EMIT changed();
}

bool PageHistory::holdsshown(const Page &page)
{
    const int step = page.stack->index();
    // Both conditions are needed: holding says the records were last settled at this step, and
    // stored says what they held there is still known, since push erases the entries it
    // invalidates.
    return step == page.holding && page.stored.contains(step);
}

bool PageHistory::store(bool always)
{
    Page *page = shownpage();
    if (!page)
        return false;
    const int step = page->stack->index();
    const auto known = page->stored.find(step);
    // When always is set, or nothing is known at this step, the page is written through
    // records.store and the resulting lines are recorded. At a known step whose lines the records
    // no longer hold, those lines are put back.
    if (always || known == page->stored.end()) {
        page->records.store();
        page->stored[step] = linesof(page->records);
    } else if (!holdsshown(*page)) {
        putback(page->records, known->second);
    }
    page->holding = step;
    m.pagechanged = false;
    return true;
}

void PageHistory::pageleft(const PageContent &left)
{
    const QString key = std::exchange(m_shownkey, QString());
    m_group->setActiveStack(nullptr);
    const auto found = m_pages.find(key);
    if (found == m_pages.end())
        return;
    if (found->second.stack->count() == 0) {
        // Nothing to undo or redo on it: no history to keep.
        delete found->second.stack;
        m_pages.erase(found);
        return;
    }
    found->second.left = left;
}

void PageHistory::push(QUndoCommand *command)
{
    Page *page = shownpage();
    if (!page) {
        delete command; // no page open: nothing to change
        return;
    }
    const int before = page->stack->index();
    page->stack->push(command);
    // The steps from the one the push added or changed on are new: what the records held at
    // them before is no longer known.
    const int from = page->stack->index() == before + 1 ? before + 1 : before;
    std::erase_if(page->stored, [from](const auto &known) { return known.first >= from; });
    afterstep();
}

void PageHistory::undo()
{
    if (!canundo())
        return;
    // Starting a new session on both sides keeps the undone or redone step from merging with
    // typing just before or after it.
    newsession();
    shown()->undo();
    newsession();
    afterstep();
}

void PageHistory::redo()
{
    if (!canredo())
        return;
    newsession();
    shown()->redo();
    newsession();
    afterstep();
}

void PageHistory::afterstep()
{
    // A page is always shown here: push returns early without one, and undo and redo require an
    // active stack, which only pageopened sets.
    m.pagechanged = !holdsshown(*shownpage());
    Q_EMIT changed();
}

bool PageHistory::canundo() const
{
    return shown() && shown()->canUndo();
}

bool PageHistory::canredo() const
{
    return shown() && shown()->canRedo();
}

QString PageHistory::undotext() const
{
    return shown() ? shown()->undoText() : QString();
}

QString PageHistory::redotext() const
{
    return shown() ? shown()->redoText() : QString();
}

int PageHistory::count() const
{
    return shown() ? shown()->count() : 0;
}

int PageHistory::index() const
{
    return shown() ? shown()->index() : 0;
}

} // namespace hourboard
