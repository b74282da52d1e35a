/*
 * Two report dialogs built on TRelatorioBase: each asks for a cash period number, and on Imprime
 * it queries that period's rows (FATURA notes, or LOG entries). Each one builds a BandReport
 * layout through its free function, fills the layout's data from the query with LeLinhas and hands
 * the result to Mostra. In each column entry, the first text is the heading and the second is the
 * result column it shows.
 */
#include "finance/FormVenDia.h"

#include "foundation/Logon.h"

#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>

TFormVenDia::TFormVenDia(QWidget* parent)
    : TRelatorioBase(QStringLiteral("Relatorio de venda por nota"), parent, QStringLiteral("Imprimir"),
                     QStringLiteral("Retornar"))
{
    // A caption-less label that only describes the report.
    Campo(QString(), new QLabel(QStringLiteral("Relatório venda p/nota\nVenda do Dia / Por nota"), this));
    Edit1 = CampoCaixa(QStringLiteral("Caixa Numero"));
}

BandReport TFormVenDiaQui(const QString& caixa)
{
    BandReport r;
    r.titulo = QStringLiteral("RELATÓRIO DE VENDA");
    r.empresa = LinhasEmpresa(*Logon);
    // The period is printed exactly as typed: a field holding "12" gives "Caixa de Numero.:12".
    r.cabecalho << QStringLiteral("Caixa de Numero.:") + caixa;
    r.colunas = {{QStringLiteral("NOTA"), QStringLiteral("NOTA"), 22},
                 {QStringLiteral("DATA"), QStringLiteral("DATA"), 25},
                 {QStringLiteral("CLIENTE"), QStringLiteral("CLIENTE"), 70},
                 {QStringLiteral("VALOR"), QStringLiteral("VALOR"), 30, Qt::AlignRight, Formato(QStringLiteral("0.00")),
                  {}, true},
                 {QStringLiteral("VENDEDOR"), QStringLiteral("VENDEDOR"), 25}};
    // The closing summary row is labelled "Total".
    r.rotuloGeral = QStringLiteral("Total");
    return r;
}

void TFormVenDia::Imprime()
{
    // Caixa converts the field into the bound parameter, and rows come ordered by note number.
    QSqlQuery& q = Logon->ExecutaSql(QStringLiteral("Pesquisa"),
                                     QStringLiteral("select * from fatura where caixa = ? order by nota"),
                                     {Caixa(Edit1)}, QStringLiteral("open"));
    // The layout is built after the query succeeds, so a failing query produces no report.
    BandReport r = TFormVenDiaQui(Edit1->text());
    r.dados = LeLinhas(q);
    Mostra(std::move(r));
}

TFormRelCan::TFormRelCan(QWidget* parent)
    : TRelatorioBase(QStringLiteral("Relatório de Cancelamentos de Comandas/ Itens"), parent,
                     QStringLiteral("&Confirmar"), QStringLiteral("&Retornar"))
{
    Campo(QString(), new QLabel(QStringLiteral("Relatório Cancelamento\nRalatório dos cancelamentos efetuados no sistema"),
                                this));
    Edit1 = CampoCaixa(QStringLiteral("caixa Numero"));
}

BandReport TFormRelCanQui()
{
    BandReport r;
    r.titulo = QStringLiteral("Relatório de Itens Cancelados");
    r.empresa = LinhasEmpresa(*Logon);
    r.colunas = {{QStringLiteral("CAIXA"), QStringLiteral("CAIXA"), 15},
                 {QStringLiteral("DATA"), QStringLiteral("HORA"), 38},
                 {QStringLiteral("OPERADOR"), QStringLiteral("OPERADOR"), 30},
                 {QStringLiteral("MOTIVO"), QStringLiteral("MOTIVO"), 40},
                 {QStringLiteral("OCORRÊNCIA"), QStringLiteral("ACAO"), 60}};
    return r;
}

void TFormRelCan::Imprime()
{
    // There is no ORDER BY here, so log rows appear in whatever order the database returns them.
    QSqlQuery& q = Logon->ExecutaSql(QStringLiteral("Pesquisa"), QStringLiteral("select * from LOG where caixa = ?"),
                                     {Caixa(Edit1)}, QStringLiteral("open"));
    BandReport r = TFormRelCanQui();
    r.dados = LeLinhas(q);
    Mostra(std::move(r));
}
