/*
 * Builds the band report shared by the four payables listings from a Pagar::Resumo, whose titles
 * are already grouped by day. The report kind picks the title, the wording of each group heading
 * and one column caption; the rest of the layout is the same. Monta turns each day's titles into
 * rows tagged with the day's position. Executa either previews the result or sends it to a default
 * QPrinter.
 */
#include "finance/FormRelPagarQui.h"

#include "foundation/PtBr.h"
#include "foundation/Shared.h"
#include "platform/PageReport.h"
#include "platform/ReportBands.h"

#include <QPrinter>

namespace FormRelPagarQui {

using Pagar::Relatorio;

QString TituloDe(Relatorio r)
{
    switch (r) {
    case Relatorio::Baixados:
        return QStringLiteral("Contas a Pagar - Relatório de Baixa");
    case Relatorio::PorPeriodo:
        return QStringLiteral("Contas a Pagar - Relatório de Titulos por Periodo");
    case Relatorio::PorFornecedor:
        return QStringLiteral("Contas a Pagar - Relatório por Fornecedor");
    case Relatorio::Emitidos:
        return QStringLiteral("Contas a Pagar - Relatório de Titulos Emitidos");
    }
    // Reached only with a value outside the enum, and gives an empty title.
    return {};
}

namespace {
// The date named in each group heading: when paid, when due or when issued.
QString Grupo(Relatorio r)
{
    switch (r) {
    case Relatorio::Baixados:
        return QStringLiteral("DATA DA BAIXA");
    case Relatorio::PorPeriodo:
    case Relatorio::PorFornecedor:
        return QStringLiteral("DATA DO VENCIMENTO");
    case Relatorio::Emitidos:
        return QStringLiteral("DATA DA EMISSÃO");
    }
    return {};
}
}  // namespace

std::unique_ptr<PageReport> Monta(Relatorio r, const Pagar::Resumo& resumo, const QString& periodo)
{
    BandReport rel;
    rel.titulo = TituloDe(r);
    rel.cabecalho << QStringLiteral("EMPRESA ") + NomeEmpresa << QStringLiteral("PERIODO ") + periodo;
    const ReportFormat total = [](const Decimal& v) { return Pagar::Total(v); };
    // Only the supplier caption changes with the kind, reading "Fornecedor" in the by-supplier
    // listing. VALOR and JUROS also take the Pagar::Total formatter.
    rel.colunas = {{QStringLiteral("TITULO"), QStringLiteral("TITULO"), 24},
                   {QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), 14, Qt::AlignRight},
                   {r == Relatorio::PorFornecedor ? QStringLiteral("Fornecedor") : QStringLiteral("FORNECEDOR"),
                    QStringLiteral("FORNECEDOR"), 45},
                   {QStringLiteral("EMISSÃO"), QStringLiteral("EMISSAO"), 16},
                   {QStringLiteral("VENCIMENTO"), QStringLiteral("VENCIMENTO"), 19},
                   {QStringLiteral("BAIXA"), QStringLiteral("BAIXA"), 16},
                   {QStringLiteral("VALOR"), QStringLiteral("VALOR"), 22, Qt::AlignRight, total, {}, true},
                   {QStringLiteral("JUROS"), QStringLiteral("JUROS"), 20, Qt::AlignRight, total, {}, true},
                   {QStringLiteral("TIPO"), QStringLiteral("TIPO"), 12}};
    // Rows are grouped on DIA, the index of the day in resumo.dias, so groups follow that list's
    // order and a day total closes each one.
    rel.grupo = QStringLiteral("DIA");
    // The heading joins the kind's date wording with the row's formatted DATA, e.g. "DATA DA BAIXA
    // " followed by that day's date.
    rel.tituloGrupo = [g = Grupo(r)](const ReportRow& l) { return g + QStringLiteral(" ") + l.Texto(QStringLiteral("DATA")); };
    rel.rotuloGrupo = QStringLiteral("TOTAL DO DIA");
    rel.rodapeComTitulo = false;
    rel.rotuloGeral = QStringLiteral("TOTAL GERAL");
    rel.dados.campos = {QStringLiteral("DIA"), QStringLiteral("DATA"), QStringLiteral("TITULO"), QStringLiteral("CODIGO"),
                        QStringLiteral("FORNECEDOR"), QStringLiteral("EMISSAO"), QStringLiteral("VENCIMENTO"),
                        QStringLiteral("BAIXA"), QStringLiteral("VALOR"), QStringLiteral("JUROS"), QStringLiteral("TIPO")};
    for (int i = 0; i < resumo.dias.size(); ++i) {
        const Pagar::Dia& d = resumo.dias[i];
        for (const Pagar::Titulo& t : d.titulos) {
            const QStringList c = Pagar::Celulas(t);
            // Cells 6 and 7 of Celulas are left out, because VALOR and JUROS go in as the Decimal
            // values themselves rather than as text.
            rel.dados.Adiciona({i, PtBr::FormatDate(d.data), c[0], c[1], c[2], c[3], c[4], c[5],
                                QVariant::fromValue(t.valor), QVariant::fromValue(t.juros), c[8]});
        }
    }
    return std::make_unique<PageReport>(std::move(rel));
}

void Executa(Relatorio r, const Pagar::Resumo& resumo, const QString& periodo, bool previa, QWidget* parent)
{
    const auto rel = Monta(r, resumo, periodo);
    if (previa) {
        rel->Visualiza(parent);
        return;
    }
    QPrinter printer;
    // Prepara runs on the printer before Imprime uses it.
    rel->Prepara(printer);
    rel->Imprime(printer);
}

}  // namespace FormRelPagarQui
