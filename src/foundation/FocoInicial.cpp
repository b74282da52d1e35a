/*
 * Moves focus to the window's first field, unless a widget other than a button already has it, by
 * walking the window's focus chain in tab order.
 */
#include "foundation/FocoInicial.h"

#include <QPushButton>
#include <QToolButton>
#include <QWidget>

namespace {
bool EhBotao(const QWidget* w)
{
    return qobject_cast<const QPushButton*>(w) || qobject_cast<const QToolButton*>(w);
}
}  // namespace

void FocoNoPrimeiroCampo(QWidget& janela)
{
    if (QWidget* atual = janela.focusWidget(); atual && !EhBotao(atual))
        return;
    for (QWidget* w = janela.nextInFocusChain(); w && w != &janela; w = w->nextInFocusChain()) {
        // Buttons are skipped, and so are widgets in the chain that belong to another top-level
        // window.
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(&janela) && w->isEnabled() && !EhBotao(w) &&
            w->window() == &janela) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}
