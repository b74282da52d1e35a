#include "platform/PageReport.h"
#include "stock_reports/PaginaEstoque.h"
#include "stock_reports/RelatoriosPagina.h"

using PaginaEstoque::Numero;
using namespace RelatoriosEstoque;

std::unique_ptr<PageReport> TFormBal(const QList<LinhaBalancete>& linhas, const NomeGrupoFn& nomeGrupo)
{
    auto r = PaginaEstoque::Nova(QStringLiteral("Controle de Estoque - Balanço"), {PaginaEstoque::DataHora()});
    r->Colunas({{QStringLiteral("CODIGO"), 10},
                {QStringLiteral("PRODUTO"), 22},
                {QStringLiteral("FORNECEDOR"), 8, Qt::AlignRight},
                {QStringLiteral("ANTERIOR"), 9, Qt::AlignRight},
                {QStringLiteral("ENTRADAS"), 9, Qt::AlignRight},
                {QStringLiteral("SAIDAS"), 9, Qt::AlignRight},
                {QStringLiteral("ATUAL"), 9, Qt::AlignRight},
                {QStringLiteral("CUSTO"), 10, Qt::AlignRight},
                {QStringLiteral("TOTAL"), 14, Qt::AlignRight}});
    const QString q3 = QStringLiteral("##,##0.000"), m2 = QStringLiteral("##,##0.00");
    Decimal geral, ent, sai, tot;
    auto rodape = [&] {
        r->Linha({QString(), QStringLiteral("TOTAL "), QString(), QString(), Numero(q3, ent), Numero(q3, sai), QString(),
                  QString(), Numero(m2, tot)});
        geral += tot;
        ent = sai = tot = Decimal();
    };
    for (int i = 0; i < linhas.size(); ++i) {
        const LinhaBalancete& l = linhas[i];
        if (i == 0 || linhas[i - 1].classe != l.classe)
            r->Grupo(QStringLiteral("CENTRO DE CUSTO : ") + QString::number(l.classe) + QLatin1Char(' ') + nomeGrupo(l.classe));
        r->Linha({l.codigo, l.nome.left(25).trimmed(), QString::number(l.fornecedor), Numero(q3, l.anterior),
                  Numero(q3, l.entradas), Numero(q3, l.saidas), Numero(q3, l.Atual()), Numero(m2, l.custo),
                  Numero(m2, l.Total())});
        ent += l.entradas;
        sai += l.saidas;
        tot += l.Total();
        if (i + 1 == linhas.size() || linhas[i + 1].classe != l.classe)
            rodape();
    }
    r->Total(QStringLiteral("TOTAL GERAL"), Numero(m2, geral));
    return r;
}
