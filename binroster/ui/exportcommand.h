#pragma once
// "カレンダーに書き出す…": writes the collection rules as an iCalendar file, chosen through the
// save dialog, for phone and desktop calendars. Remembers the file chosen for the next time.

#include "binroster/core/ruletable.h"

#include <QString>

class QWidget;

namespace binroster {

class ExportCommand
{
public:
    explicit ExportCommand(QWidget *window);

    // Asks for the file and writes it; tells the user when there is nothing to write or the
    // file could not be written.
    void run(const RuleTable &table);

private:
    QString askfile();

    QWidget *m_window;
    QString m_lastpath;
};

} // namespace binroster
