/*
 * Cash opening listing dialog: two fields give the first and last period numbers, and Monta fills
 * the TFormListAberQui layout with Auditoria::Aberturas rows for that range.
 */
#include "stock_reports/FormListAber.h"

#include "foundation/Logon.h"
#include "stock_reports/Auditoria.h"

#include <QLineEdit>
#include <QProgressBar>

TFormListAber::TFormListAber(QWidget* parent) : TRelatorioBase(QStringLiteral(": Listagem Abertura de Caixa :"), parent)
{
    Edit1 = CampoCaixa(QStringLiteral("Caixa de numeros "));
    Edit2 = CampoCaixa(QStringLiteral("a"));
}

BandReport TFormListAber::Monta()
{
    // The heading repeats the typed texts as they are, even when Caixa reads them differently.
    BandReport r = TFormListAberQui(QStringLiteral("Caixas de numeros ") + Edit1->text() + QStringLiteral(" a ") + Edit2->text());
    r.dados = Auditoria::Aberturas(*Logon, Caixa(Edit1), Caixa(Edit2));
    ProgressBar1->setValue(100);
    return r;
}
