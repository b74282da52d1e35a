#include "support/Janela.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWindow>

bool AtivaJanela(QWidget& w, int limiteMs)
{
    w.show();
    QApplication::setActiveWindow(&w);
    QWindow* janela = w.window()->windowHandle();
    if (!janela)
        return false;
    const QDeadlineTimer prazo(limiteMs);
    while (!janela->isActive()) {
        // A window its own steps closed (a record gone) never becomes active.
        if (prazo.hasExpired() || !w.isVisible())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // A platform that answers later (a real display) is not spun against.
        if (!janela->isActive())
            QThread::msleep(1);
    }
    return true;
}

bool EsperaTimer(const QTimer& timer, int limiteMs)
{
    const QDeadlineTimer prazo(limiteMs);
    while (timer.isActive()) {
        if (prazo.hasExpired())
            return false;
        QTest::qWait(5);
    }
    return true;
}
