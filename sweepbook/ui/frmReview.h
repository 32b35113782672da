#pragma once
// "周期の見直し": how often each item of the working list was really done, read from the
// history logs as the history chart reads them: for every row that names a place or what is
// cleaned, the completions the logs show, the median interval between them, the share of
// intervals within the row's cycle, and the cycle the intervals suggest. Sorted by any column;
// "提案を適用" sets the cycle of the selected rows to their suggestion, as one step of the
// workbook's undo stack.
// The logs are read when the window opens. Reads worklist and the logs; writes the frequency
// of the rows the user chose.

#include "sweepbook/core/logchart.h"
#include "sweepbook/ui/workbookedits.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QTableView;

namespace sweepbook {

class Reviewmodel;
class Reviewsort;

class frmReview : public QWidget
{
    Q_OBJECT
public:
    frmReview(Workbookedits &edits, const QString &folder, QWidget *parent = nullptr);

    // Reads every log and works out the review.
    void open();
    // "提案を適用".
    void applysuggestions();

    const Logreading &reading() const { return m_reading; }
    QTableView *table() const { return m_table; }
    Reviewmodel *model() const { return m_model; }
    Reviewsort *sorted() const { return m_sorted; }
    QPushButton *applybutton() const { return m_apply; }
    QLabel *notice() const { return m_notice; }

private:
    // The list rows of the selected table rows that have a suggestion.
    QList<Cellchange> suggestionsofselection() const;
    void selectionchanged();
    void workbookchanged(const Workbookchange &change);

    Workbookedits &m_edits;
    QString m_folder;
    Logreading m_reading;
    QLabel *m_span = nullptr;
    QLabel *m_notice = nullptr;
    QTableView *m_table = nullptr;
    Reviewmodel *m_model = nullptr;
    Reviewsort *m_sorted = nullptr;
    QPushButton *m_apply = nullptr;
};

} // namespace sweepbook
