/*
 * Builds the minimum stock page from LinhaMinimo rows: product data, supplier code, current
 * balance, minimum, cost and the suggestion the row computes, grouped by
 * PaginasEstoque::PorCentroDeCusto on CLASSE without group footers.
 */
#include "platform/PageReport.h"
#include "stock_reports/Auditoria.h"
#include "stock_reports/RelatoriosPagina.h"

using Auditoria::ColunaNumero;
using PaginasEstoque::Valor;
using namespace RelatoriosEstoque;

std::unique_ptr<PageReport> TFormMinQui(const QList<LinhaMinimo>& linhas)
{
    BandReport r = PaginasEstoque::Nova(QStringLiteral("Controle de Estoque - Estoque Minimo"));
    // Quantities print with one decimal place; only the cost uses two.
    const QString q1 = QStringLiteral("##,##0.0");
    r.colunas = {{QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), 23},
                 {QStringLiteral("PRODUTO"), QStringLiteral("NOME"), 58},
                 {QStringLiteral("Und"), QStringLiteral("UNIDADE"), 10},
                 {QStringLiteral("FORNECEDOR"), QStringLiteral("FORNECEDOR"), 21, Qt::AlignRight},
                 ColunaNumero(QStringLiteral("ATUAL"), QStringLiteral("SALDO"), q1, 19),
                 ColunaNumero(QStringLiteral("MINIMO"), QStringLiteral("MINIMO"), q1, 19),
                 ColunaNumero(QStringLiteral("CUSTO"), QStringLiteral("CUSTO"), QStringLiteral("##,##0.00"), 21),
                 ColunaNumero(QStringLiteral("SUGESTÃO"), QStringLiteral("SUGESTAO"), q1, 21)};
    PaginasEstoque::PorCentroDeCusto(r, QStringLiteral("CLASSE"));
    // Groups print headings only, no footer per group.
    r.rodapeGrupo = false;
    r.dados.campos = {QStringLiteral("CODIGO"), QStringLiteral("NOME"),   QStringLiteral("UNIDADE"),
                      QStringLiteral("FORNECEDOR"), QStringLiteral("SALDO"), QStringLiteral("MINIMO"),
                      QStringLiteral("CUSTO"),  QStringLiteral("SUGESTAO"), QStringLiteral("CLASSE")};
    // Each number goes through PaginasEstoque::Valor as text and is formatted by its column;
    // CLASSE is carried only for grouping.
    for (const LinhaMinimo& l : linhas)
        r.dados.Adiciona({l.codigo, l.nome, l.unidade, QString::number(l.fornecedor), Valor(l.saldo), Valor(l.minimo),
                          Valor(l.custo), Valor(l.Sugestao()), QString::number(l.classe)});
    return PaginasEstoque::Pagina(std::move(r));
}
