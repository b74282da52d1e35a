#include "platform/PageReport.h"
#include "stock_reports/PaginaEstoque.h"
#include "stock_reports/RelatoriosPagina.h"

using namespace RelatoriosEstoque;

std::unique_ptr<PageReport> TFormLGeral(const QList<LinhaProduto>& linhas)
{
    auto r = PaginaEstoque::Nova(QStringLiteral("Controle de Estoque - Listagem Geral dos Produtos"),
                                 {PaginaEstoque::DataHora()});
    r->Colunas({{QStringLiteral("CODIGO"), 20}, {QStringLiteral("PRODUTO"), 65}, {QStringLiteral("Unidade"), 15}});
    for (int i = 0; i < linhas.size(); ++i) {
        const LinhaProduto& l = linhas[i];
        if (i == 0 || linhas[i - 1].classe != l.classe)
            r->Grupo(QStringLiteral("CENTRO DE CUSTO : ") + QString::number(l.classe));
        r->Linha({l.codigo, l.nome, l.unidade});
    }
    return r;
}
