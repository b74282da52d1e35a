#include "platform/PageReport.h"
#include "foundation/PtBr.h"
#include "stock_reports/PaginaEstoque.h"
#include "stock_reports/RelatoriosPagina.h"

#include <QDate>

using namespace RelatoriosEstoque;

std::unique_ptr<PageReport> TFormVenQui(const QList<LinhaProduto>& linhas, const NomeGrupoFn& nomeGrupo)
{
    auto r = PaginaEstoque::Nova(QStringLiteral("Controle de Estoque - Tabela de Venda"),
                                 {PtBr::FormatDate(QDate::currentDate())});
    r->Colunas({{QStringLiteral("CODIGO"), 18},
                {QStringLiteral("PRODUTO"), 56},
                {QStringLiteral("Und"), 10},
                {QStringLiteral("VENDA"), 16, Qt::AlignRight}});
    for (int i = 0; i < linhas.size(); ++i) {
        const LinhaProduto& l = linhas[i];
        if (i == 0 || linhas[i - 1].classe != l.classe) {
            const QString nome = nomeGrupo(l.classe);
            r->Grupo(QStringLiteral("CENTRO DE CUSTO : ") + QString::number(l.classe) + QLatin1Char(' ') + nome);
        }
        r->Linha({l.codigo, l.nome, l.unidade, PtBr::FormatFloat(u"0.00", l.valor)});
    }
    return r;
}
