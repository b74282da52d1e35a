/*
 * Lays out the stock-entries page for a period, optionally naming one invoice in the header, with
 * rows grouped by product. Each movement becomes one row holding the date, invoice number,
 * quantity, unit value and a line total computed from those two values.
 */
#include "platform/PageReport.h"
#include "stock_reports/Auditoria.h"
#include "stock_reports/RelatoriosPagina.h"

using Auditoria::ColunaNumero;
using PaginasEstoque::Valor;
using namespace RelatoriosEstoque;

std::unique_ptr<PageReport> TFormEntQui(const ListaMovimentos& linhas, const QString& periodo, const QString& nota)
{
    BandReport r = PaginasEstoque::Nova(QStringLiteral("Controle de Estoque - Relatorio de Entradas"),
                                        {QStringLiteral("PERIODO DE ") + periodo, nota});
    r.colunas = {{QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), 23},
                 Auditoria::ColunaData(QStringLiteral("DATA"), QStringLiteral("DATA"), 15),
                 {QStringLiteral("PRODUTO"), QStringLiteral("NOME"), 62},
                 {QStringLiteral("NF"), QStringLiteral("NFISCAL"), 16, Qt::AlignRight},
                 ColunaNumero(QStringLiteral("Entrada"), QStringLiteral("ENTRADA"), QStringLiteral("####0.0##"), 20),
                 ColunaNumero(QStringLiteral("Valor"), QStringLiteral("VALOR"), QStringLiteral("####0.00"), 19),
                 ColunaNumero(QStringLiteral("Valor"), QStringLiteral("TOTAL"), QStringLiteral("##,##0.00"), 25, true)};
    PaginasEstoque::PorProduto(r);
    r.dados.campos = {QStringLiteral("CODIGO"),  QStringLiteral("DATA"),  QStringLiteral("NOME"), QStringLiteral("NFISCAL"),
                      QStringLiteral("ENTRADA"), QStringLiteral("VALOR"), QStringLiteral("TOTAL")};
    for (const LinhaMovimento& l : linhas)
        r.dados.Adiciona({l.codigo, l.data ? QVariant(*l.data) : QVariant(),
                          l.nome, l.nfiscal ? QString::number(*l.nfiscal) : QString(), Valor(l.quantidade),
                          Valor(l.valor), Valor(Decimal::LineValue(l.quantidade, l.valor))});
    return PaginasEstoque::Pagina(std::move(r));
}
