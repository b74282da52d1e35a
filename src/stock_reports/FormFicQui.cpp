/*
 * Turns a FichaMovimento into a page report: a header with the product name and the time, five
 * columns, one row per card line, and a summary with the card's entry and exit totals.
 */
#include "finance/RelatorioBase.h"
#include "platform/PageReport.h"
#include "stock_reports/Auditoria.h"
#include "stock_reports/RelatoriosPagina.h"

using Auditoria::ColunaNumero;
using PaginasEstoque::Valor;
using namespace RelatoriosEstoque;

std::unique_ptr<PageReport> TFormFicQui(const FichaMovimento& ficha, const QString& nomeProduto)
{
    BandReport r = PaginasEstoque::Nova(QStringLiteral("Controle de Estoque - Ficha de Movimento"),
                                        {QStringLiteral("PRODUTO  : ") + nomeProduto, PaginasEstoque::DataHora()});
    const QString q = QStringLiteral("##,##0.0##");
    r.colunas = {Auditoria::ColunaData(QStringLiteral("Data"), QStringLiteral("DATA"), 15),
                 {QStringLiteral("Historico"), QStringLiteral("HISTORICO"), 106},
                 ColunaNumero(QStringLiteral("Entrada"), QStringLiteral("ENTRADA"), q, 25),
                 ColunaNumero(QStringLiteral("Saida"), QStringLiteral("SAIDA"), q, 25),
                 ColunaNumero(QStringLiteral("Estoque"), QStringLiteral("SALDO"), q, 25)};
    // The running balance is the card's own; the summary gives its two totals.
    r.resumo = [q, e = ficha.entradas, s = ficha.saidas](const ReportTotals&) {
        return QStringList{QStringLiteral("Entradas  ") + Formato(q)(e), QStringLiteral("Saidas  ") + Formato(q)(s)};
    };
    r.dados.campos = {QStringLiteral("DATA"), QStringLiteral("HISTORICO"), QStringLiteral("ENTRADA"), QStringLiteral("SAIDA"),
                      QStringLiteral("SALDO")};
    for (const LinhaFicha& l : ficha.linhas)
        r.dados.Adiciona({l.data ? QVariant(*l.data) : QVariant(), QStringLiteral("NF:") + l.nfiscal + QLatin1Char(' ') + l.historico,
                          Valor(l.entrada), Valor(l.saida), Valor(l.saldo)});
    return PaginasEstoque::Pagina(std::move(r));
}
