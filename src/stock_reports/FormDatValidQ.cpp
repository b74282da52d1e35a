/*
 * Lays out the expired-products page from validity rows: five printed columns, rows grouped by the
 * GRUPO field, and one data row per input line with the stock formatted through Valor. Group
 * footers are switched off, so only the group headings separate the records.
 */
#include "platform/PageReport.h"
#include "stock_reports/Auditoria.h"
#include "stock_reports/RelatoriosPagina.h"

using namespace RelatoriosEstoque;

std::unique_ptr<PageReport> TFormDatValidQ(const QList<LinhaValidade>& linhas)
{
    BandReport r = PaginasEstoque::Nova(QStringLiteral("Controle de Estoque - Relatório produtos com validade vencida"),
                                        {PaginasEstoque::DataHora()});
    r.colunas = {{QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), 23},
                 {QStringLiteral("PRODUTO"), QStringLiteral("NOME"), 62},
                 {QStringLiteral("FORNECEDOR"), QStringLiteral("FORNECEDOR"), 62},
                 Auditoria::ColunaData(QStringLiteral("Validade"), QStringLiteral("VALIDADE"), 18),
                 Auditoria::ColunaNumero(QStringLiteral("Estoque"), QStringLiteral("ESTOQUE"), QStringLiteral("##,##0.0##"),
                                         25)};
    // Records come in code order, so a group may head the list more than once.
    PaginasEstoque::PorCentroDeCusto(r, QStringLiteral("GRUPO"));
    // No footer band follows each group.
    r.rodapeGrupo = false;
    // The field order must match the value order given to Adiciona below. GRUPO is not a printed
    // column but must be present because the grouping set up above reads it.
    r.dados.campos = {QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("FORNECEDOR"),
                      QStringLiteral("VALIDADE"), QStringLiteral("ESTOQUE"), QStringLiteral("GRUPO")};
    for (const LinhaValidade& l : linhas)
        r.dados.Adiciona({l.codigo, l.nome, l.fornecedor, l.validade, PaginasEstoque::Valor(l.estoque), l.grupo});
    // The finished band report is handed to Pagina, which builds the page object the caller
    // previews or prints.
    return PaginasEstoque::Pagina(std::move(r));
}
