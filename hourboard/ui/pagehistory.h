#pragma once
// The history of changes of the pages, for "元に戻す" and "やり直し": one undo stack for each
// page (a date or a weekday template), kept while other pages are shown, the shown page's the
// one undone and redone.
//
// The history remembers the steps at which the page's records were known to hold the page:
// where its history began, and wherever the page was stored since. The page is changed
// wherever its records do not hold it as it stands, an undo after a save included. Stored at
// a step where its records were known, they are put back as they were then, line for line (so
// a date that shows its weekday's template goes back to having no record of its own, and
// undoing everything leaves the files as they were); at any other step its record is written
// anew. A page that
// is not, when it is opened again, what it was when it was left (its record or its template
// changed meanwhile) starts a new history.
//
// Typing in one box, or in the memo, from when it gets the focus until it loses it is one
// step: each typed change merges into the step before it while the session lasts.

#include "hourboard/core/timetable.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <vector>

class QUndoCommand;
class QUndoGroup;
class QUndoStack;

namespace hourboard {

// What a page holds: its rows and its memo in stored form.
struct PageContent
{
    std::vector<Entry> entries;
    QString memo;
    friend bool operator==(const PageContent &, const PageContent &) = default;
};

// The keys of the pages' histories.
QString datepagekey(QDate date);
QString weekpagekey(int weekday);

// Where a page's records are: the list that holds them, which of its lines they are, and how
// the shown page (taken into entrytable) is stored there.
struct PageRecords
{
    QStringList *lines = nullptr;
    std::function<bool(const QString &)> matches;
    std::function<void()> store;
};

class PageHistory : public QObject
{
    Q_OBJECT
public:
    explicit PageHistory(Timetable &timetable, QObject *parent = nullptr);
    ~PageHistory() override;

    // The page with the key is now shown, holding what shown holds.
    void pageopened(const QString &key, const PageContent &shown, const PageRecords &records);
    // Stores the shown page, taken into entrytable, where its records do not hold it yet (or
    // always): at a step where its records were known, puts them back as they were, otherwise
    // stores it anew. Either way its records then hold it at this step. False when no page is
    // open to store.
    bool store(bool always);
    // The shown page is left holding what left holds, stored first.
    void pageleft(const PageContent &left);

    // Adds a step and does it, unless the step knows that it is done already (typing).
    void push(QUndoCommand *command);
    void undo();
    void redo();
    bool canundo() const;
    bool canredo() const;
    // What the next undo and redo do, for the menu.
    QString undotext() const;
    QString redotext() const;

    // The typing session that typed steps merge within; newsession() ends it.
    int session() const { return m_session; }
    void newsession() { ++m_session; }

    // The shown page's steps, for tests: how many, and how many are done.
    int count() const;
    int index() const;

Q_SIGNALS:
    // A step was added, undone or redone, or another page's history is shown.
    void changed();

private:
    // A page's lines in its list, and where the first of them stands (-1: none).
    struct Lines
    {
        QStringList lines;
        qsizetype position = -1;
        friend bool operator==(const Lines &, const Lines &) = default;
    };
    struct Page
    {
        QUndoStack *stack = nullptr;
        PageRecords records;
        std::optional<PageContent> left;
        std::map<int, Lines> stored; // at which step the records held what
        int holding = 0;             // the step whose page the records hold now
    };
    // Whether the records hold the page at the step it stands at.
    static bool holdsshown(const Page &page);

    Page *shownpage();
    QUndoStack *shown() const;
    void afterstep();
    static Lines linesof(const PageRecords &records);
    static void putback(const PageRecords &records, const Lines &lines);
    Timetable &m;
    QUndoGroup *m_group;
    std::map<QString, Page> m_pages;
    QString m_shownkey;
    int m_session = 0;
};

} // namespace hourboard
