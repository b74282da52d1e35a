#pragma once
#include <QApplication>
#include <QCursor>

// The wait cursor over a report's reading, which may take more than half a
// second. It is set at once: the reading holds the event loop, so no timer could
// set it later. Restored when the guard ends, also when the reading throws.
class CursorEspera {
public:
    CursorEspera() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~CursorEspera() { QApplication::restoreOverrideCursor(); }
    CursorEspera(const CursorEspera&) = delete;
    CursorEspera& operator=(const CursorEspera&) = delete;
};

// Runs `leitura` under the wait cursor and answers what it answers.
template <class F>
auto EmEspera(F&& leitura)
{
    CursorEspera espera;
    return leitura();
}
