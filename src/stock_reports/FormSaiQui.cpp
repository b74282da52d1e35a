#include "platform/PageReport.h"
#include "foundation/PtBr.h"
#include "stock_reports/PaginaEstoque.h"
#include "stock_reports/RelatoriosPagina.h"

using PaginaEstoque::Numero;
using namespace RelatoriosEstoque;

std::unique_ptr<PageReport> TFormSaiQui(const QList<LinhaMovimento>& linhas, const QString& periodo)
{
    auto r = PaginaEstoque::Nova(QStringLiteral("Controle de Estoque - Relatorio de Saidas"),
                                 {QStringLiteral("PERIODO DE ") + periodo});
    r->Colunas({{QStringLiteral("CODIGO"), 12},
                {QStringLiteral("DATA"), 11},
                {QStringLiteral("PRODUTO"), 30},
                {QStringLiteral("Historico"), 32},
                {QStringLiteral("Saidas"), 15, Qt::AlignRight}});
    const QString q = QStringLiteral("##,##0.0##");
    Decimal produto, geral;
    for (int i = 0; i < linhas.size(); ++i) {
        const LinhaMovimento& l = linhas[i];
        if (i == 0 || linhas[i - 1].codigo != l.codigo)
            r->Grupo(QStringLiteral("Produto ") + l.codigo);
        r->Linha({l.codigo, l.data ? PtBr::FormatDate(*l.data) : QString(), l.nome, l.historico, Numero(q, l.quantidade)});
        produto += l.quantidade;
        if (i + 1 == linhas.size() || linhas[i + 1].codigo != l.codigo) {
            r->Linha({QString(), QString(), QString(), QString(), Numero(q, produto)});
            geral += produto;
            produto = Decimal();
        }
    }
    r->Total(QStringLiteral("Total"), Numero(q, geral));
    return r;
}
