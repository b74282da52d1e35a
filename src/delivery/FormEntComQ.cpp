/*
 * Turns a deliverer's commission rows into an A4 page report. Relatorio fills a BandReport with
 * the title, the company header, the two caption lines, five columns and one data row per entry in
 * Linhas. Detalhe formats a single row as the same five strings. The caller sets QRLabelPeriodo
 * and QRLabelEntregador before calling Relatorio, because they are read into the header there.
 */
#include "delivery/FormEntComQ.h"

#include "finance/FormcomissaoQui.h"
#include "foundation/PtBr.h"
#include "foundation/SharedRoutines.h"
#include "platform/PageReport.h"
#include "platform/ReportBands.h"

QStringList TFormEntComQ::Detalhe(const LinhaComissaoEntrega& l)
{
    // An invalid date becomes an empty cell. The value is right-aligned to 12 characters with two
    // decimals, for example 3.5 becomes "3.50" written in the local format and padded.
    return {QString::number(l.codigo), l.nota, l.data.isValid() ? PtBr::FormatDate(l.data) : QString(),
            QString::number(l.caixa), AlinhaDireita(QStringLiteral("#0.00"), 12, l.valor)};
}

std::unique_ptr<PageReport> TFormEntComQ::Relatorio() const
{
    BandReport r;
    r.titulo = QStringLiteral("Relatorio de Comissão de Entrega");
    r.papel = BandReport::Papel::A4;
    r.empresa = CabecalhoEmpresaRelatorio();
    r.cabecalho << QStringLiteral("PERIODO DE ") + QRLabelPeriodo << QRLabelEntregador;
    // Each column gives its caption, its field name and its width. The value column is
    // right-aligned and formatted with the same "#0.00" width-12 pattern that Detalhe uses.
    r.colunas = {{QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), 25},
                 {QStringLiteral("Nota"), QStringLiteral("NOTA"), 35},
                 {QStringLiteral("DATA"), QStringLiteral("DATA"), 30},
                 {QStringLiteral("Caixa"), QStringLiteral("CAIXA"), 25},
                 {QStringLiteral("Total Comissão"), QStringLiteral("VALOR"), 40, Qt::AlignRight,
                  [](const Decimal& v) { return AlinhaDireita(QStringLiteral("#0.00"), 12, v); }, {}, true}};
    r.rotuloGeral = QStringLiteral("Total");
    // These names and their order must match both the column field names above and the order of
    // the values passed to Adiciona.
    r.dados.campos = {QStringLiteral("CODIGO"), QStringLiteral("NOTA"), QStringLiteral("DATA"), QStringLiteral("CAIXA"),
                      QStringLiteral("VALOR")};
    for (const LinhaComissaoEntrega& l : Linhas)
        r.dados.Adiciona({l.codigo, l.nota, l.data.isValid() ? PtBr::FormatDate(l.data) : QString(), l.caixa,
                          QVariant::fromValue(l.valor)});
    // The band layout moves into the PageReport, and the caller owns the report it returns.
    return std::make_unique<PageReport>(std::move(r));
}
