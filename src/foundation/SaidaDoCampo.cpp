/*
 * Runs window and field steps from Filtro callbacks that never consume the events. AoSair sends
 * each real focus exit through SaidaDoCampo. That function runs the step while the window's Close
 * events are refused, then may put the focus back where a click sent it.
 */
#include "foundation/SaidaDoCampo.h"

#include "foundation/FiltroEventos.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPointer>
#include <memory>

namespace Cadastro {

void Ciclo(QWidget* janela, std::function<void()> aoMostrar, std::function<void()> aoFechar)
{
    // The flag is shared, so every copy of the callback runs aoMostrar only once.
    auto mostrada = std::make_shared<bool>(false);
    new Filtro(janela, [=](QEvent* e) {
        // Spontaneous events are skipped; aoFechar runs on every Hide, not just the first.
        if (e->spontaneous())
            return false;
        if (e->type() == QEvent::Show && !*mostrada) {
            *mostrada = true;
            aoMostrar();
        } else if (e->type() == QEvent::Hide) {
            aoFechar();
        }
        return false;
    });
}

void AoSair(QWidget* w, std::function<void()> passo)
{
    // The flag blocks re-entry: a step that moves the focus itself would raise another FocusOut.
    auto rodando = std::make_shared<bool>(false);
    new Filtro(w, [w, passo = std::move(passo), rodando](QEvent* e) {
        if (e->type() != QEvent::FocusOut || *rodando)
            return false;
        // Only a move to another control of the window: not the window losing
        // activation to a message box, nor a popup, nor the window closing.
        const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
        if (r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason || !w->window()->isVisible())
            return false;
        *rodando = true;
        // The destination is the application's focus widget at that moment.
        SaidaDoCampo(w, QApplication::focusWidget(), r == Qt::MouseFocusReason, passo);
        *rodando = false;
        return false;
    });
}

void SaidaDoCampo(QWidget* campo, QWidget* destino, bool clique, const std::function<void()>& passo)
{
    const QPointer<QWidget> alvo(destino);
    const QPointer<QWidget> origem(campo);
    {
        const QPointer<QWidget> janela(campo ? campo->window() : nullptr);
        std::unique_ptr<Filtro> semFechar;
        if (janela)
            semFechar = std::make_unique<Filtro>(janela, [](QEvent* e) {
                if (e->type() != QEvent::Close)
                    return false;
                e->ignore();
                return true;
            });
        passo();
        if (!janela)
            semFechar.release();  // gone with its window
    }
    // The focus is restored only after a click, onto a target that still exists, is not the field,
    // and is visible and enabled in a visible window.
    if (!clique || !alvo || alvo == campo || !alvo->isVisible() || !alvo->isEnabled() || !alvo->window()->isVisible())
        return;
    QWidget* agora = QApplication::focusWidget();
    // If the step left the focus on the field, that refusal stands. Only a third widget of the
    // same window gives way to the clicked target.
    if (agora != alvo && (!origem || agora != origem) && agora && agora->window() == alvo->window())
        alvo->setFocus(Qt::MouseFocusReason);
}

}  // namespace Cadastro
