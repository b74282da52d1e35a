/*
 * Builds the stock-position page report, with one row per LinhaPosicao showing code, name,
 * supplier, current stock, the cost or sale price chosen by venda, and a line total. Rows are
 * grouped under a GRUPO/FAMILIA title with a TOTAL footer per group and a TOTAL GERAL at the end.
 */
#include "platform/PageReport.h"
#include "stock_reports/Auditoria.h"
#include "stock_reports/RelatoriosPagina.h"

using PaginasEstoque::Valor;
using namespace RelatoriosEstoque;

std::unique_ptr<PageReport> TFormRapQui(const QList<LinhaPosicao>& linhas, bool venda, const NomeGrupoFn& nomeGrupo)
{
    BandReport r = PaginasEstoque::Nova(QStringLiteral("Controle de Estoque - Estoque "), {PaginasEstoque::DataHora()});
    // A composed product prints no total and adds nothing: the value to total is its own field.
    ReportColumn total = Auditoria::ColunaNumero(QStringLiteral("TOTAL"), QStringLiteral("VALOR"),
                                                 QStringLiteral("##,##0.00"), 28, true);
    total.calculo = [](const ReportRow& l) { return l.Texto(QStringLiteral("TOTAL")); };
    r.colunas = {{QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), 23},
                 {QStringLiteral("PRODUTO"), QStringLiteral("NOME"), 70},
                 {QStringLiteral("FORNECEDOR"), QStringLiteral("FORNECEDOR"), 21, Qt::AlignRight},
                 {QStringLiteral("ATUAL"), QStringLiteral("ATUAL"), 22, Qt::AlignRight},
                 {venda ? QStringLiteral("VENDA") : QStringLiteral("CUSTO"), QStringLiteral("PRECO"), 22, Qt::AlignRight},
                 total};
    r.grupo = QStringLiteral("GRUPO");
    r.rotuloGrupo = QStringLiteral("TOTAL");
    r.rodapeComTitulo = false;
    r.rotuloGeral = QStringLiteral("TOTAL GERAL");
    r.dados.campos = {QStringLiteral("CODIGO"), QStringLiteral("NOME"),  QStringLiteral("FORNECEDOR"),
                      QStringLiteral("ATUAL"),  QStringLiteral("PRECO"), QStringLiteral("TOTAL"),
                      QStringLiteral("VALOR"),  QStringLiteral("GRUPO")};
    QString grupo;
    for (int i = 0; i < linhas.size(); ++i) {
        const LinhaPosicao& l = linhas[i];
        // A new group title is made only when the class differs from the previous line's class, so
        // each class forms one group only if the lines arrive sorted by class. For example,
        // classes A, A, B, A give three groups.
        if (i == 0 || linhas[i - 1].classe != l.classe)
            grupo = PaginasEstoque::TituloGrupo(QStringLiteral("GRUPO/FAMILIA: "), l.classe, nomeGrupo);
        const CelulasPosicao c = Celulas(l, venda);
        // The displayed total text goes in TOTAL and the numeric Valor in VALOR; every row of a
        // group carries the same GRUPO title.
        r.dados.Adiciona({l.codigo, l.nome, QString::number(l.fornecedor), c.atual, c.preco, c.total, Valor(c.valor), grupo});
    }
    return PaginasEstoque::Pagina(std::move(r));
}
