#include "platform/PageReport.h"
#include "foundation/PtBr.h"
#include "stock_reports/PaginaEstoque.h"
#include "stock_reports/RelatoriosPagina.h"

using namespace RelatoriosEstoque;

std::unique_ptr<PageReport> TFormDatValidQ(const QList<LinhaValidade>& linhas)
{
    auto r = PaginaEstoque::Nova(QStringLiteral("Controle de Estoque - Relatório produtos com validade vencida"),
                                 {PaginaEstoque::DataHora()});
    r->Colunas({{QStringLiteral("CODIGO"), 13},
                {QStringLiteral("PRODUTO"), 33},
                {QStringLiteral("FORNECEDOR"), 28},
                {QStringLiteral("Validade"), 12},
                {QStringLiteral("Estoque"), 14, Qt::AlignRight}});
    // Records come in code order, so a group may head the list more than once.
    for (int i = 0; i < linhas.size(); ++i) {
        const LinhaValidade& l = linhas[i];
        if (i == 0 || linhas[i - 1].grupo != l.grupo)
            r->Grupo(QStringLiteral("CENTRO DE CUSTO : ") + l.grupo);
        r->Linha({l.codigo, l.nome, l.fornecedor, PtBr::FormatDate(l.validade),
                  PaginaEstoque::Numero(QStringLiteral("##,##0.0##"), l.estoque)});
    }
    return r;
}
