#pragma once
// The wait pointer over the whole program while some work runs; restored when it ends,
// however it ends. Nested uses stack.

#include <QApplication>
#include <QCursor>

namespace shared {

class WaitPointer
{
public:
    WaitPointer() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~WaitPointer() { QApplication::restoreOverrideCursor(); }
    WaitPointer(const WaitPointer &) = delete;
    WaitPointer &operator=(const WaitPointer &) = delete;
};

} // namespace shared
