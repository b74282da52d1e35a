/*
 * Builds the page reports for ranked exits and for the result over periods. Ranking serves both
 * the best-selling products and the kits sold, which differ only in title, quantity picture and
 * whether the code cell is filled. Each ranking row gets an average price worked out from its
 * total and quantity. TFormApuQui groups the result lines by CLASSE and uses Coluna, so a detail
 * line and the totals show the same number in different pictures. Rows are added in the order
 * given, so any ranking order comes from the caller.
 */
#include "stock_reports/FormSaiQuiABC.h"

#include "finance/RelatorioBase.h"
#include "platform/PageReport.h"
#include "stock_reports/Auditoria.h"
#include "stock_reports/RelatoriosPagina.h"

using Auditoria::ColunaNumero;
using PaginasEstoque::Valor;
using VendasRel::LinhaApura;
using VendasRel::LinhaRanking;

namespace {

std::unique_ptr<PageReport> Ranking(const QString& titulo, const QList<LinhaRanking>& linhas, const QString& periodo,
                                    bool kits)
{
    BandReport r = PaginasEstoque::Nova(titulo, {QStringLiteral("PERIODO DE") + periodo, PaginasEstoque::DataHora()});
    const QString moeda = QStringLiteral("##,##0.00");
    r.colunas = {{QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), 23},
                 Auditoria::ColunaData(QStringLiteral("DATA"), QStringLiteral("DATA"), 15),
                 {QStringLiteral("PRODUTO"), QStringLiteral("NOME"), 76},
                 ColunaNumero(QStringLiteral("Saidas"), QStringLiteral("QUAN"),
                              kits ? QStringLiteral("##,##0.0") : QStringLiteral("##,##0.0##"), 24),
                 {QStringLiteral("Valor/medio"), QStringLiteral("MEDIO"), 26, Qt::AlignRight},
                 ColunaNumero(QStringLiteral("Total"), QStringLiteral("TOTAL"), moeda, 28, true)};
    r.rotuloGeral = QStringLiteral("Total");
    r.dados.campos = {QStringLiteral("CODIGO"), QStringLiteral("DATA"),  QStringLiteral("NOME"),
                      QStringLiteral("QUAN"),   QStringLiteral("MEDIO"), QStringLiteral("TOTAL")};
    for (const LinhaRanking& l : linhas) {
        // An average needs a quantity; exits that cancel out have none.
        const double quan = l.quan.ToDouble();
        // The average is the total divided by the quantity, shown as money: 30.00 over 4 units
        // gives "7.50". A zero quantity leaves the cell empty instead of dividing by zero.
        const QString medio = quan != 0 ? Formato(moeda)(Decimal::FromDouble(l.total.ToDouble() / quan)) : QString();
        // Kits have no product code, so their code cell is blanked. An invalid date becomes a null
        // value and prints empty.
        r.dados.Adiciona({kits ? QString() : l.codigo, l.data.isValid() ? QVariant(l.data) : QVariant(), l.nome,
                          Valor(l.quan), medio, Valor(l.total)});
    }
    return PaginasEstoque::Pagina(std::move(r));
}

// A number through one picture on the detail line and another on the totals.
ReportColumn Coluna(const QString& titulo, const QString& campo, const QString& detalhe, const QString& totais,
                    double larguraMm)
{
    // The column is built with the totals picture, and calculo then replaces what the detail line
    // shows with the row's number in the detail picture. The formatter is built once and captured
    // by the lambda.
    ReportColumn c = ColunaNumero(titulo, campo, totais, larguraMm, true);
    c.calculo = [campo, f = Formato(detalhe)](const ReportRow& l) { return f(l.Numero(campo)); };
    return c;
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
    BandReport r = PaginasEstoque::Nova(QStringLiteral("Controle de Estoque - Apuração de Resultado"),
                                        {caixas, PaginasEstoque::DataHora()}, true);
    // m, with the thousands separator, is for totals; d, without a separator, is for detail lines.
    const QString m = QStringLiteral("##,##0.00"), d = QStringLiteral("####0.00");
    r.colunas = {{QStringLiteral("Data"), QStringLiteral("DATA"), 14},
                 {QStringLiteral("CODIGO  PRODUTO"), QStringLiteral("PRODUTO"), 76},
                 Coluna(QStringLiteral("Quant Vendas"), QStringLiteral("QUANT"), QStringLiteral("####0.0##"),
                        QStringLiteral("##,##0.0"), 22),
                 Coluna(QStringLiteral("Custo"), QStringLiteral("CUSTO"), d, m, 26),
                 Coluna(QStringLiteral("Venda"), QStringLiteral("VENDA"), d, m, 26),
                 Coluna(QStringLiteral("Apurado"), QStringLiteral("APURADO"), d, m, 26)};
    // Groups are keyed on the CLASSE field, which each row carries as its last value.
    PaginasEstoque::PorCentroDeCusto(r, QStringLiteral("CLASSE"));
    r.rodapeComTitulo = false;
    r.dados.campos = {QStringLiteral("DATA"),  QStringLiteral("PRODUTO"), QStringLiteral("QUANT"), QStringLiteral("CUSTO"),
                      QStringLiteral("VENDA"), QStringLiteral("APURADO"), QStringLiteral("CLASSE")};
    // The result keeps 25 characters of a name, so the code and the name share one column.
    // Each text built in one piece: a year has 130,000 lines.
    r.dados.linhas.reserve(linhas.size());
    for (const LinhaApura& l : linhas) {
        // The name is cut to 25 characters first and then trimmed, so spaces inside the cut are
        // dropped. Code "000042" with name "CAFE" gives "000042  CAFE".
        const QStringView nome = QStringView(l.nome).first(std::min<qsizetype>(l.nome.size(), 25)).trimmed();
        QString produto;
        produto.reserve(l.codigo.size() + 2 + nome.size());
        produto.append(l.codigo).append(QLatin1String("  ")).append(nome);
        // The date cell is left empty, and the cost total and the result come from the line's own
        // methods.
        r.dados.Adiciona({QString(), produto, Valor(l.quant), Valor(l.CustoTotal()), Valor(l.venda), Valor(l.Apurado()),
                          l.classe});
    }
    return PaginasEstoque::Pagina(std::move(r));
}
