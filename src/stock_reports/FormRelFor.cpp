/*
 * Lists every row of the fornecedor table, in name order, through TFormForQui. It passes true to
 * LinhasCadastro where the customer report passes false, then closes with accept.
 */
#include "stock_reports/FormRelFor.h"

#include "foundation/Logon.h"
#include "stock_reports/FormListCliQui.h"

#include <QSqlQuery>

TFormRelFor::TFormRelFor(QWidget* parent) : TRelatorioBase(QStringLiteral("Relacao de Fornecedor"), parent)
{
}

void TFormRelFor::Imprime()
{
    QSqlQuery& q = Logon->ExecutaSql(QStringLiteral("Fornecedor"), QStringLiteral("select * from fornecedor order by nome"),
                                     QStringLiteral("open"));
    ReportData d = LinhasCadastro(q, true);
    Mostra(TFormForQui(*Logon, std::move(d)));
    accept();
}
