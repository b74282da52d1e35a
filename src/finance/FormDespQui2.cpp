/*
 * Builds the "Por Codigo" page report from the per-code totals, and either returns it or shows it
 * at once. Monta fills a BandReport with the title, three heading lines, three columns and one
 * data row per code, then moves it into a PageReport. Visualiza builds one and shows it over the
 * given parent.
 */
#include "finance/FormDespQui2.h"

#include "finance/RelatorioBase.h"
#include "foundation/Shared.h"
#include "foundation/SharedRoutines.h"
#include "platform/PageReport.h"

namespace TFormDespQui2 {

std::unique_ptr<PageReport> Monta(const LivroCaixa::TotaisCodigos& totais, const QString& linhaPeriodo)
{
    BandReport r;
    r.titulo = QStringLiteral("CAIXA/RAZAO - Por Codigo Desp/Créditos");
    r.cabecalho << LivroCaixa::RotuloContas(totais.contas) << linhaPeriodo << QStringLiteral("EMPRESA ") + NomeEmpresa;
    r.colunas = {{QStringLiteral("codigo"), QStringLiteral("CODIGO"), 25, Qt::AlignRight},
                 {QStringLiteral("NOME"), QStringLiteral("NOME"), 100},
                 {QStringLiteral("VALORES"), QStringLiteral("VALOR"), 40, Qt::AlignRight,
                  Formato(QStringLiteral("#,##0.00")), {}, true}};
    r.rotuloGeral = QStringLiteral("TOTAL");
    r.dados.campos = {QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("VALOR")};
    // Rows keep the order of totais.codigos, because nothing here sorts them.
    for (const LivroCaixa::TotalCodigo& t : totais.codigos)
        r.dados.Adiciona({t.codigo, t.nome, QVariant::fromValue(t.valor)});
    return std::make_unique<PageReport>(std::move(r));
}

void Visualiza(const LivroCaixa::TotaisCodigos& totais, const QString& linhaPeriodo, QWidget* parent)
{
    // The report is a temporary, so it is destroyed when this statement ends.
    Monta(totais, linhaPeriodo)->Visualiza(parent);
}

}  // namespace TFormDespQui2
