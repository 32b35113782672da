#pragma once
// The pages of the day page window: opening the page of a date through the date box, filling
// it from its record or, when it has none, from the template of its weekday, leaving it
// (stored into the records when it changed) and stepping between dates. Keeps the memo box
// and pagememo in step. Reads schedulelines and weeklines, stores into them with putdateline
// and putweekline, and keeps pagedate, entrycount, entrytable, pagememo, pagechanged,
// pageloading and selectedrow; a template fallback borrows templateday and puts it back.
// Tells the pages' history (PageHistory) which page is shown, and records the memo typed.

#include "hourboard/core/records.h"
#include "hourboard/core/timetable.h"
#include "hourboard/ui/entryrows.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QTextOption>
#include <functional>

class QLineEdit;
class QPlainTextEdit;

namespace hourboard {

class PageHistory;
class PageView;
struct PageContent;

class DayPages : public QObject
{
    Q_OBJECT
public:
    // datedsp: the date box; memotext: the memo box. layoutandredraw: lays out the window and
    // redraws the graph once a page is filled.
    DayPages(Timetable &timetable, PageView &view, PageHistory &history, QLineEdit *datedsp,
             QPlainTextEdit *memotext, std::function<void()> layoutandredraw);

    // The first page of the run: sets the date box to the day, which opens its page.
    void openfirstpage(QDate day);

    // Date commands: "<<", ">>" and "今日"; "今日" on the shown date does nothing at all.
    void previousday();
    void nextday();
    void today();
    // Opens the date as the commands above open theirs; the shown date stays as it is.
    void gotodate(QDate date);

    // The change handlers of the date box and of the memo box.
    void datedspchanged();
    void memochanged();

    // Stores the shown page into the records; the rows stay as they are, so that the user can
    // go on if the files cannot be written. A template page is always stored, a dated page
    // always (Save) or only when it changed (the normal exit).
    enum class Store { Always, IfChanged };
    // (Where its history knows what its records held at the step it stands at, they go back
    // to that instead.)
    void storeshownpage(Store when);

    // Copies the texts of the shown rows into entrytable.
    void read_onedatedata();
    // Fills the empty page from the template record of templateday.
    void openweekpage();
    // Destroys the rows; entrycount becomes 0.
    void removeallrows();
    // Empties the memo box and pagememo and resets entrytable to one blank row.
    void clearpage();
    // Selects row 1, or on a page without rows no row, with the frame where row 1 would be.
    void selectfirstrowornone();
    // Opens the dated page of pagedate again without the date box's handler, after week mode:
    // its record, or else its weekday's template; then selects and redraws.
    void reopenpage();

    // What the shown page holds now.
    PageContent shown() const;
    // The dated page of pagedate, or in week mode the template of templateday, is now open:
    // its history is the one undone and redone.
    void announceopened();
    // Stores the shown page, taken into entrytable, as leaving it does (a dated page only
    // where it changed), and tells its history it is left.
    void storeandleave();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void openpage();
    void fillpage(const Record &record);
    void pagejump();
    void storeifchanged(bool always);
    void showdate(QDate date);
    void setdatebox(QDate date);
    void applytemplate();
    void selectfirstrow();
    void setmemo(const QString &text);
    // Line breaking in the memo box that stays fast for a memo of memolength characters.
    void fitwrapping(qsizetype memolength);
    static QTextOption::WrapMode wrapmodefor(qsizetype memolength);
    // Memos longer than this are broken anywhere, not at word boundaries.
    static constexpr qsizetype longmemo = 10000;

    Timetable &m;
    PageView &m_view;
    EntryRows &m_rows;
    PageHistory &m_history;
    QLineEdit *datedsp;
    QPlainTextEdit *memotext;
    std::function<void()> layoutandredraw;
    bool m_settingmemo = false;
    QString m_memoshown; // the memo box's text before its last change
};

} // namespace hourboard
