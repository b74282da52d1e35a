#pragma once
#include "finance/Pagar.h"

#include <QString>
#include <memory>

class PageReport;
class QWidget;

// The page reports of the payables: TFormRelPBaiQui (titles paid), TFormRelPPerQui
// (by due date), TFormRelRPCli (by supplier) and TFormRelPEmiQui (issued). One
// description: titles grouped by one date, a day total after each date and a
// grand total at the end.
namespace FormRelPagarQui {

// The report's title ("Contas a Pagar - Relatório de Baixa", ...).
QString TituloDe(Pagar::Relatorio r);
std::unique_ptr<PageReport> Monta(Pagar::Relatorio r, const Pagar::Resumo& resumo, const QString& periodo);
// Previews the report, or prints it straight away.
void Executa(Pagar::Relatorio r, const Pagar::Resumo& resumo, const QString& periodo, bool previa, QWidget* parent);

}  // namespace FormRelPagarQui
