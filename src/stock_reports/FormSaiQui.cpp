/*
 * Lays out the exits page: a header with the period, five columns grouped by product, and one data
 * row per movement line. The fields are added in the same order as r.dados.campos.
 */
#include "platform/PageReport.h"
#include "stock_reports/Auditoria.h"
#include "stock_reports/RelatoriosPagina.h"

using PaginasEstoque::Valor;
using namespace RelatoriosEstoque;

std::unique_ptr<PageReport> TFormSaiQui(const ListaMovimentos& linhas, const QString& periodo)
{
    BandReport r = PaginasEstoque::Nova(QStringLiteral("Controle de Estoque - Relatorio de Saidas"),
                                        {QStringLiteral("PERIODO DE ") + periodo});
    r.colunas = {{QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), 23},
                 Auditoria::ColunaData(QStringLiteral("DATA"), QStringLiteral("DATA"), 15),
                 {QStringLiteral("PRODUTO"), QStringLiteral("NOME"), 62},
                 {QStringLiteral("Historico"), QStringLiteral("HISTORICO"), 56},
                 Auditoria::ColunaNumero(QStringLiteral("Saidas"), QStringLiteral("SAIDA"), QStringLiteral("##,##0.0##"),
                                         25, true)};
    PaginasEstoque::PorProduto(r);
    r.dados.campos = {QStringLiteral("CODIGO"), QStringLiteral("DATA"), QStringLiteral("NOME"), QStringLiteral("HISTORICO"),
                      QStringLiteral("SAIDA")};
    for (const LinhaMovimento& l : linhas)
        r.dados.Adiciona({l.codigo, l.data ? QVariant(*l.data) : QVariant(), l.nome, l.historico, Valor(l.quantidade)});
    return PaginasEstoque::Pagina(std::move(r));
}
