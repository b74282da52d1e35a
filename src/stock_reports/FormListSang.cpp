/*
 * Withdrawal and top-up listing dialog: two fields give the range of period numbers, and Monta
 * fills the TFormListSangQui layout with Auditoria::Sangrias rows for it.
 */
#include "stock_reports/FormListSang.h"

#include "foundation/Logon.h"
#include "stock_reports/Auditoria.h"

#include <QLineEdit>
#include <QProgressBar>

TFormListSang::TFormListSang(QWidget* parent)
    : TRelatorioBase(QStringLiteral(":: Listagem de Sangrias / Reforços ::"), parent)
{
    Edit1 = CampoCaixa(QStringLiteral("Caixa de numeros "));
    Edit2 = CampoCaixa(QStringLiteral("a"));
}

BandReport TFormListSang::Monta()
{
    // The heading shows the typed texts, not the values Caixa reads from them.
    BandReport r = TFormListSangQui(QStringLiteral("Caixas de numeros ") + Edit1->text() + QStringLiteral(" a ") + Edit2->text());
    r.dados = Auditoria::Sangrias(*Logon, Caixa(Edit1), Caixa(Edit2));
    ProgressBar1->setValue(100);
    return r;
}
