#pragma once

#include <QList>
#include <functional>

class QWidget;

namespace Cadastro {

// Enter in `de` moves the focus to `para`.
void EnterVai(QWidget* de, QWidget* para);
// Enter in `de` runs the action instead.
void EnterFaz(QWidget* de, std::function<void()> acao);
// Enter moves along the chain, each widget to the next.
void EnterCadeia(const QList<QWidget*>& cadeia);

}  // namespace Cadastro
