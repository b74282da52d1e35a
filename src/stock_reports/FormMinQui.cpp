#include "platform/PageReport.h"
#include "foundation/SharedRoutines.h"
#include "stock_reports/PaginaEstoque.h"
#include "stock_reports/RelatoriosPagina.h"

using PaginaEstoque::Numero;
using namespace RelatoriosEstoque;

std::unique_ptr<PageReport> TFormMinQui(const QList<LinhaMinimo>& linhas)
{
    auto r = PaginaEstoque::Nova(QStringLiteral("Controle de Estoque - Estoque Minimo"));
    r->Colunas({{QStringLiteral("CODIGO"), 11},
                {QStringLiteral("PRODUTO"), 29},
                {QStringLiteral("Und"), 5},
                {QStringLiteral("FORNECEDOR"), 9, Qt::AlignRight},
                {QStringLiteral("ATUAL"), 10, Qt::AlignRight},
                {QStringLiteral("MINIMO"), 10, Qt::AlignRight},
                {QStringLiteral("CUSTO"), 12, Qt::AlignRight},
                {QStringLiteral("SUGESTÃO"), 14, Qt::AlignRight}});
    const QString q1 = QStringLiteral("##,##0.0");
    for (int i = 0; i < linhas.size(); ++i) {
        const LinhaMinimo& l = linhas[i];
        if (i == 0 || linhas[i - 1].classe != l.classe)
            r->Grupo(QStringLiteral("CENTRO DE CUSTO : ") + QString::number(l.classe));
        r->Linha({l.codigo, l.nome, l.unidade, QString::number(l.fornecedor), Numero(q1, l.saldo), Numero(q1, l.minimo),
                  Numero(QStringLiteral("##,##0.00"), l.custo), AlinhaDireita(q1, 9, l.Sugestao()).trimmed()});
    }
    return r;
}
