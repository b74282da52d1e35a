#include "foundation/KeyHook.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace KeyHook {

namespace {

class Filtro : public QObject {
public:
    Handler handler;

protected:
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress || !handler || !obj->isWidgetType())
            return false;
        // A key that the focused widget ignores travels on to its parents; the
        // handler sees it once, at the widget it was sent to.
        QWidget* alvo = QApplication::focusWidget();
        if (!alvo)
            alvo = QApplication::activeWindow();
        if (obj != alvo)
            return false;
        const Handler h = handler;  // the handler may install another one
        h(static_cast<QKeyEvent*>(e)->key());
        return false;
    }
};

Filtro* Instalado()
{
    static Filtro* f = nullptr;
    if (!f && qApp) {
        f = new Filtro;
        f->setParent(qApp);
        qApp->installEventFilter(f);
    }
    return f;
}

}  // namespace

void Instala(Handler handler)
{
    if (Filtro* f = Instalado())
        f->handler = std::move(handler);
}

void Remove()
{
    if (Filtro* f = Instalado())
        f->handler = nullptr;
}

}  // namespace KeyHook
