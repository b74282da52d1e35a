/*
 * Builds the general product listing page from a list of LinhaProduto rows: code, name and unit
 * columns, grouped by PaginasEstoque::PorCentroDeCusto on the CLASSE field, with the date and time
 * in the heading.
 */
#include "platform/PageReport.h"
#include "stock_reports/RelatoriosPagina.h"

using namespace RelatoriosEstoque;

std::unique_ptr<PageReport> TFormLGeral(const QList<LinhaProduto>& linhas)
{
    BandReport r = PaginasEstoque::Nova(QStringLiteral("Controle de Estoque - Listagem Geral dos Produtos"),
                                        {PaginasEstoque::DataHora()});
    r.colunas = {{QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), 30},
                 {QStringLiteral("PRODUTO"), QStringLiteral("NOME"), 130},
                 {QStringLiteral("Unidade"), QStringLiteral("UNIDADE"), 30}};
    PaginasEstoque::PorCentroDeCusto(r, QStringLiteral("CLASSE"));
    // Groups keep their headings but print no footer of their own.
    r.rodapeGrupo = false;
    // CLASSE is loaded as data but has no column; it only feeds the grouping.
    r.dados.campos = {QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("UNIDADE"), QStringLiteral("CLASSE")};
    for (const LinhaProduto& l : linhas)
        r.dados.Adiciona({l.codigo, l.nome, l.unidade, QString::number(l.classe)});
    return PaginasEstoque::Pagina(std::move(r));
}
