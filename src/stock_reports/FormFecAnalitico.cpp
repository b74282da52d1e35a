/*
 * Asks for a terminal and a cash period, defaulting to the open one, and shows every receipt of
 * that period and terminal as text in the preview.
 */
#include "stock_reports/FormFecAnalitico.h"

#include "foundation/CashPeriod.h"
#include "foundation/Logon.h"
#include "foundation/Shared.h"
#include "platform/Dialogs.h"
#include "stock_reports/VendasRelatorios.h"

#include <QLineEdit>

TFormFecAnalitico::TFormFecAnalitico(QWidget* parent)
    : TRelatorioBase(QStringLiteral("Relatório Analitico Diario"), parent,
                     QStringLiteral("Imprimir Relatorio Analitico"), QStringLiteral("Retornar"))
{
    Edit17 = CampoTexto(QStringLiteral("Terminal"), NumTerminal);
    Edit1 = CampoCaixa(QStringLiteral("Numero do caixa"), QString::number(CashPeriod::Aberto(*Logon)));
}

void TFormFecAnalitico::Imprime()
{
    bool ok = false;
    // The terminal must parse as an integer after trimming, but the trimmed text, not the number,
    // is what goes to the report.
    Edit17->text().trimmed().toLongLong(&ok);
    if (!ok) {
        Dialogs::Notice(QStringLiteral("Terminal inválido: ") + Edit17->text());
        Edit17->setFocus();
        return;
    }
    IniciaTexto(imptexto);
    imptexto.Lines = VendasRel::FechamentoAnalitico(*Logon, Caixa(Edit1), Edit17->text().trimmed());
    SaidaVisualizar(imptexto);
}
