#pragma once
// Small workbooks for the tests, written as their list rows.

#include "shared/testsupport/testsupport.h"
#include "sweepbook/core/datamanager.h"
#include "sweepbook/core/workbookformat.h"

#include <QStringList>

namespace sweepbook::tests {

// A workbook of the given rows ("place,details,hours,frequency,completed"), its rooms built.
inline datamanager tablesof(const QStringList &rows)
{
    datamanager data;
    for (int r = 0; r < rows.size(); ++r) {
        const QStringList fields = rows[r].split(u',');
        for (int f = 0; f < listfields; ++f)
            data.setcell(r, Field(f), fields.value(f));
    }
    data.roominfomake();
    return data;
}

// Its file, as the program writes it.
inline QByteArray bytesof(const QStringList &rows)
{
    return testsupport::cp932(workbooktext(tablesof(rows)));
}

} // namespace sweepbook::tests
