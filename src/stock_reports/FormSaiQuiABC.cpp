#include "stock_reports/FormSaiQuiABC.h"

#include "foundation/PtBr.h"
#include "platform/PageReport.h"
#include "stock_reports/PaginaEstoque.h"

using PaginaEstoque::Numero;
using VendasRel::LinhaApura;
using VendasRel::LinhaRanking;

namespace {

std::unique_ptr<PageReport> Ranking(const QString& titulo, const QList<LinhaRanking>& linhas, const QString& periodo,
                                    bool kits)
{
    auto r = PaginaEstoque::Nova(titulo, {QStringLiteral("PERIODO DE") + periodo, PaginaEstoque::DataHora()});
    r->Colunas({{QStringLiteral("CODIGO"), 14},
                {QStringLiteral("DATA"), 14},
                {QStringLiteral("PRODUTO"), 40},
                {QStringLiteral("Saidas"), 18, Qt::AlignRight},
                {QStringLiteral("Valor/medio"), 18, Qt::AlignRight},
                {QStringLiteral("Total"), 18, Qt::AlignRight}});
    const QString moeda = QStringLiteral("##,##0.00");
    Decimal geral;
    for (const LinhaRanking& l : linhas) {
        // An average needs a quantity; exits that cancel out have none.
        const double quan = l.quan.ToDouble();
        const QString medio = quan != 0 ? Numero(moeda, Decimal::FromDouble(l.total.ToDouble() / quan)) : QString();
        r->Linha({kits ? QString() : l.codigo, l.data.isValid() ? PtBr::FormatDate(l.data) : QString(), l.nome,
                  Numero(kits ? QStringLiteral("##,##0.0") : QStringLiteral("##,##0.0##"), l.quan), medio,
                  Numero(moeda, l.total)});
        geral += l.total;
    }
    r->Total(QStringLiteral("Total"), Numero(moeda, geral));
    return r;
}

}  // namespace

std::unique_ptr<PageReport> TFormSaiQuiABC(const QList<LinhaRanking>& linhas, const QString& periodo)
{
    return Ranking(QStringLiteral("Controle de Estoque - Relatorio de Saidas"), linhas, periodo, false);
}

std::unique_ptr<PageReport> TFormKitVendQui(const QList<LinhaRanking>& linhas, const QString& periodo)
{
    return Ranking(QStringLiteral("Controle de Estoque - Kits Vendidos "), linhas, periodo, true);
}

std::unique_ptr<PageReport> TFormApuQui(const QList<LinhaApura>& linhas, const QString& caixas)
{
    auto r = PaginaEstoque::Nova(QStringLiteral("Controle de Estoque - Apuração de Resultado"),
                                 {caixas, PaginaEstoque::DataHora()}, true);
    r->Colunas({{QStringLiteral("Data"), 14},
                {QStringLiteral("CODIGO  PRODUTO"), 56},
                {QStringLiteral("Quant Vendas"), 18, Qt::AlignRight},
                {QStringLiteral("Custo"), 18, Qt::AlignRight},
                {QStringLiteral("Venda"), 18, Qt::AlignRight},
                {QStringLiteral("Apurado"), 18, Qt::AlignRight}});
    const QString m = QStringLiteral("##,##0.00"), d = QStringLiteral("####0.00");
    struct Somas {
        Decimal quant, custo, venda, apurado;
    } grupo, geral;
    auto soma = [&](const QString& rotulo, const Somas& s) {
        r->Linha({QString(), rotulo, Numero(QStringLiteral("##,##0.0"), s.quant), Numero(m, s.custo),
                  Numero(m, s.venda), Numero(m, s.apurado)});
    };
    for (int i = 0; i < linhas.size(); ++i) {
        const LinhaApura& l = linhas[i];
        if (i == 0 || linhas[i - 1].classe != l.classe)
            r->Grupo(QStringLiteral("CENTRO DE CUSTO : ") + l.classe);
        r->Linha({QString(), l.codigo + QStringLiteral("  ") + l.nome, Numero(QStringLiteral("####0.0##"), l.quant),
                  Numero(d, l.CustoTotal()), Numero(d, l.venda), Numero(d, l.Apurado())});
        for (Somas* s : {&grupo, &geral}) {
            s->quant += l.quant;
            s->custo += l.CustoTotal();
            s->venda += l.venda;
            s->apurado += l.Apurado();
        }
        if (i + 1 == linhas.size() || linhas[i + 1].classe != l.classe) {
            soma(QStringLiteral("Total"), grupo);
            grupo = Somas{};
        }
    }
    soma(QStringLiteral("Total Geral"), geral);
    return r;
}
