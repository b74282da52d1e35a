/*
 * Lays out the "Balanço" page report from balance lines already read. It gives one row per
 * product, grouped by cost-centre class, with a total per group and a grand total.
 */
#include "platform/PageReport.h"
#include "stock_reports/Auditoria.h"
#include "stock_reports/RelatoriosPagina.h"

using Auditoria::ColunaNumero;
using PaginasEstoque::Valor;
using namespace RelatoriosEstoque;

std::unique_ptr<PageReport> TFormBal(const QList<LinhaBalancete>& linhas, const NomeGrupoFn& nomeGrupo)
{
    BandReport r = PaginasEstoque::Nova(QStringLiteral("Controle de Estoque - Balanço"), {PaginasEstoque::DataHora()});
    const QString q3 = QStringLiteral("##,##0.000"), m2 = QStringLiteral("##,##0.00");
    r.colunas = {{QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), 22},
                 {QStringLiteral("PRODUTO"), QStringLiteral("NOME"), 46},
                 {QStringLiteral("FORNECEDOR"), QStringLiteral("FORNECEDOR"), 21, Qt::AlignRight},
                 ColunaNumero(QStringLiteral("ANTERIOR"), QStringLiteral("ANTERIOR"), q3, 16.5),
                 ColunaNumero(QStringLiteral("ENTRADAS"), QStringLiteral("ENTRADAS"), q3, 18, true),
                 ColunaNumero(QStringLiteral("SAIDAS"), QStringLiteral("SAIDAS"), q3, 17, true),
                 ColunaNumero(QStringLiteral("ATUAL"), QStringLiteral("ATUAL"), q3, 16.5),
                 ColunaNumero(QStringLiteral("CUSTO"), QStringLiteral("CUSTO"), m2, 13),
                 ColunaNumero(QStringLiteral("TOTAL"), QStringLiteral("TOTAL"), m2, 25, true)};
    // The grand total is the value alone.
    r.colunas[4].somaGeral = false;
    r.colunas[5].somaGeral = false;
    // Grouping runs on the GRUPO field, which holds the heading text set below, so adjacent rows
    // of one class share one group.
    r.grupo = QStringLiteral("GRUPO");
    r.rotuloGrupo = QStringLiteral("TOTAL");
    r.rodapeComTitulo = false;
    r.rotuloGeral = QStringLiteral("TOTAL GERAL");
    // This field order must match the value order given to Adiciona below. GRUPO is carried as
    // data without a column of its own.
    r.dados.campos = {QStringLiteral("CODIGO"),   QStringLiteral("NOME"),   QStringLiteral("FORNECEDOR"),
                      QStringLiteral("ANTERIOR"), QStringLiteral("ENTRADAS"), QStringLiteral("SAIDAS"),
                      QStringLiteral("ATUAL"),    QStringLiteral("CUSTO"),  QStringLiteral("TOTAL"),
                      QStringLiteral("GRUPO")};
    QString grupo;
    for (int i = 0; i < linhas.size(); ++i) {
        const LinhaBalancete& l = linhas[i];
        // The heading is recomputed only when the class differs from the previous line. A class
        // that reappears after another class therefore opens a new group.
        if (i == 0 || linhas[i - 1].classe != l.classe)
            grupo = PaginasEstoque::TituloGrupo(QStringLiteral("CENTRO DE CUSTO : "), l.classe, nomeGrupo);
        // The name is cut to 25 characters and then trimmed. The supplier code prints as a plain
        // number. Atual() and Total() come from LinhaBalancete.
        r.dados.Adiciona({l.codigo, l.nome.left(25).trimmed(), QString::number(l.fornecedor), Valor(l.anterior),
                          Valor(l.entradas), Valor(l.saidas), Valor(l.Atual()), Valor(l.custo), Valor(l.Total()), grupo});
    }
    return PaginasEstoque::Pagina(std::move(r));
}
