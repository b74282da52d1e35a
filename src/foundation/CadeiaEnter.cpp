/*
 * Binds Enter to a focus move or an action; EnterVai and EnterCadeia both build on EnterFaz.
 */
#include "foundation/CadeiaEnter.h"

#include "foundation/FiltroEventos.h"

#include <QKeyEvent>

namespace Cadastro {

void EnterFaz(QWidget* de, std::function<void()> acao)
{
    new Filtro(de, [acao = std::move(acao)](QEvent* e) {
        if (e->type() != QEvent::KeyPress)
            return false;
        const int k = static_cast<QKeyEvent*>(e)->key();
        // Both the main Return key and the keypad Enter count.
        if (k != Qt::Key_Return && k != Qt::Key_Enter)
            return false;
        acao();
        return true;
    });
}

void EnterVai(QWidget* de, QWidget* para)
{
    EnterFaz(de, [para] { para->setFocus(Qt::TabFocusReason); });
}

void EnterCadeia(const QList<QWidget*>& cadeia)
{
    // The last widget gets no binding, and a chain of zero or one widget binds nothing.
    for (int i = 0; i + 1 < cadeia.size(); ++i)
        EnterVai(cadeia[i], cadeia[i + 1]);
}

}  // namespace Cadastro
