#pragma once
#include "finance/CaixaLivro.h"

#include <QString>
#include <memory>

class PageReport;
class QWidget;

// "Extrato do Caixa": the account statement on A4 portrait. The first line's
// balance already holds the opening balance; the summary gives the credits, the
// debits and the closing balance.
namespace TFormImpQui {

std::unique_ptr<PageReport> Monta(const LivroCaixa::Extrato& extrato, const QString& linhaConta,
                                  const QString& linhaPeriodo);
void Visualiza(const LivroCaixa::Extrato& extrato, const QString& linhaConta, const QString& linhaPeriodo,
               QWidget* parent);

}  // namespace TFormImpQui
