#include "platform/PageReport.h"
#include "stock_reports/PaginaEstoque.h"
#include "stock_reports/RelatoriosPagina.h"

using PaginaEstoque::Numero;
using namespace RelatoriosEstoque;

std::unique_ptr<PageReport> TFormRapQui(const QList<LinhaPosicao>& linhas, bool venda, const NomeGrupoFn& nomeGrupo)
{
    auto r = PaginaEstoque::Nova(QStringLiteral("Controle de Estoque - Estoque "), {PaginaEstoque::DataHora()});
    r->Colunas({{QStringLiteral("CODIGO"), 12},
                {QStringLiteral("PRODUTO"), 36},
                {QStringLiteral("FORNECEDOR"), 10, Qt::AlignRight},
                {QStringLiteral("ATUAL"), 12, Qt::AlignRight},
                {venda ? QStringLiteral("VENDA") : QStringLiteral("CUSTO"), 13, Qt::AlignRight},
                {QStringLiteral("TOTAL"), 17, Qt::AlignRight}});
    const QString m2 = QStringLiteral("##,##0.00");
    Decimal grupo, geral;
    for (int i = 0; i < linhas.size(); ++i) {
        const LinhaPosicao& l = linhas[i];
        if (i == 0 || linhas[i - 1].classe != l.classe)
            r->Grupo(QStringLiteral("GRUPO/FAMILIA: ") + QString::number(l.classe) + QLatin1Char(' ') + nomeGrupo(l.classe));
        const CelulasPosicao c = Celulas(l, venda);
        r->Linha({l.codigo, l.nome, QString::number(l.fornecedor), c.atual, c.preco, c.total});
        grupo += c.valor;
        if (i + 1 == linhas.size() || linhas[i + 1].classe != l.classe) {
            r->Linha({QString(), QString(), QString(), QString(), QStringLiteral("TOTAL "), Numero(m2, grupo)});
            geral += grupo;
            grupo = Decimal();
        }
    }
    r->Total(QStringLiteral("TOTAL GERAL"), Numero(m2, geral));
    return r;
}
