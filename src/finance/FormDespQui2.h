#pragma once
#include "finance/CaixaLivro.h"

#include <QString>
#include <memory>

class PageReport;
class QWidget;

// "CAIXA/RAZAO - Por Codigo Desp/Créditos": the amount of each code, Letter portrait,
// headed by the accounts whose entries were summed.
namespace TFormDespQui2 {

std::unique_ptr<PageReport> Monta(const LivroCaixa::TotaisCodigos& totais, const QString& linhaPeriodo);
void Visualiza(const LivroCaixa::TotaisCodigos& totais, const QString& linhaPeriodo, QWidget* parent);

}  // namespace TFormDespQui2
