/*
 * Lists every row of the clientes table, in name order, through TFormListCliQui, and closes the
 * dialog with accept once the listing returns.
 */
#include "stock_reports/FormRelCli.h"

#include "foundation/Logon.h"
#include "stock_reports/FormListCliQui.h"

#include <QSqlQuery>

TFormRelCli::TFormRelCli(QWidget* parent) : TRelatorioBase(QStringLiteral("Relação de Clientes"), parent)
{
}

void TFormRelCli::Imprime()
{
    QSqlQuery& q = Logon->ExecutaSql(QStringLiteral("Clientes"), QStringLiteral("select * from clientes order by nome"),
                                     QStringLiteral("open"));
    ReportData d = LinhasCadastro(q, false);
    Mostra(TFormListCliQui(*Logon, std::move(d)));
    accept();
}
