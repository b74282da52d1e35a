#pragma once

#include <functional>

class QWidget;

// A field's exit step, run as the focus leaves it; and the window's own steps as
// it is shown and closed.
namespace Cadastro {

// Runs `aoMostrar` when the window is first shown and `aoFechar` whenever it closes.
void Ciclo(QWidget* janela, std::function<void()> aoMostrar, std::function<void()> aoFechar);
// Runs `passo` when the focus leaves the widget for another one of the same window.
// Run through SaidaDoCampo.
void AoSair(QWidget* w, std::function<void()> passo);
// Runs a field's exit step as the focus goes from `campo` to `destino`. The window
// never closes on a focus change: a close() the step asks for is refused. When a
// click took the focus there, the step may keep it in its own field (a refusal it
// told) but never sends it on to a third control: the keys typed next go where the
// user clicked.
void SaidaDoCampo(QWidget* campo, QWidget* destino, bool clique, const std::function<void()>& passo);

}  // namespace Cadastro
