#include "platform/PageReport.h"
#include "foundation/PtBr.h"
#include "stock_reports/PaginaEstoque.h"
#include "stock_reports/RelatoriosPagina.h"

using PaginaEstoque::Numero;
using namespace RelatoriosEstoque;

std::unique_ptr<PageReport> TFormEntQui(const QList<LinhaMovimento>& linhas, const QString& periodo, const QString& nota)
{
    auto r = PaginaEstoque::Nova(QStringLiteral("Controle de Estoque - Relatorio de Entradas"),
                                 {QStringLiteral("PERIODO DE ") + periodo, nota});
    r->Colunas({{QStringLiteral("CODIGO"), 11},
                {QStringLiteral("DATA"), 10},
                {QStringLiteral("PRODUTO"), 30},
                {QStringLiteral("NF"), 9, Qt::AlignRight},
                {QStringLiteral("Entrada"), 12, Qt::AlignRight},
                {QStringLiteral("Valor"), 12, Qt::AlignRight},
                {QStringLiteral("Valor"), 16, Qt::AlignRight}});
    const QString m2 = QStringLiteral("##,##0.00");
    Decimal produto, geral;
    for (int i = 0; i < linhas.size(); ++i) {
        const LinhaMovimento& l = linhas[i];
        if (i == 0 || linhas[i - 1].codigo != l.codigo)
            r->Grupo(QStringLiteral("Produto ") + l.codigo);
        const Decimal valor = l.quantidade * l.valor;
        r->Linha({l.codigo, l.data ? PtBr::FormatDate(*l.data) : QString(), l.nome,
                  l.nfiscal ? QString::number(*l.nfiscal) : QString(), Numero(QStringLiteral("####0.0##"), l.quantidade),
                  Numero(QStringLiteral("####0.00"), l.valor), Numero(m2, valor)});
        produto += valor;
        if (i + 1 == linhas.size() || linhas[i + 1].codigo != l.codigo) {
            r->Linha({QString(), QString(), QString(), QString(), QString(), QString(), Numero(m2, produto)});
            geral += produto;
            produto = Decimal();
        }
    }
    r->Total(QStringLiteral("Total"), Numero(m2, geral));
    return r;
}
