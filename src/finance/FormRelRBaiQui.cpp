/*
 * Lays out the debtors listing as a band report: one row per debtor with code, name and balance,
 * then a closing "TOTAL GERAL" row. ImprimeOuVisualiza sends any page report to the preview or the
 * printer, and FormRelEmi uses it for the statements too.
 */
#include "finance/FormRelRBaiQui.h"

#include "foundation/PtBr.h"
#include "foundation/SharedRoutines.h"
#include "platform/Dialogs.h"
#include "platform/PageReport.h"
#include "platform/Relogio.h"
#include "platform/ReportBands.h"

#include <QDateTime>

QStringList TFormRelRBaiQui::Detalhe(const Devedor& d)
{
    // The balance is right-aligned in 12 characters with the "#,##0.00" mask, the same as the
    // total row.
    return {QString::number(d.codigo), d.nome, AlinhaDireita(QStringLiteral("#,##0.00"), 12, d.saldo)};
}

Decimal TFormRelRBaiQui::Total() const
{
    Decimal t;
    for (const Devedor& d : Devedores)
        t += d.saldo;
    return t;
}

std::unique_ptr<PageReport> TFormRelRBaiQui::Relatorio() const
{
    BandReport r;
    r.titulo = QStringLiteral("Contas a Receber - Relatório de clientes em débito");
    r.cabecalho << QStringLiteral("EMPRESA ") + QRLabelEmpresa << PtBr::FormatDate(Relogio::Hoje());
    r.dataHora = false;
    r.colunas = {{QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), 25},
                 {QStringLiteral("CLIENTE"), QStringLiteral("CLIENTE"), 110},
                 {QStringLiteral("SALDO DEVEDOR"), QStringLiteral("SALDO"), 40, Qt::AlignRight}};
    // The total is formatted once, when the report is built, and the running totals the band
    // report passes in are ignored.
    r.resumoColunas = [total = AlinhaDireita(QStringLiteral("#,##0.00"), 12, Total())](const ReportTotals&) {
        return QList<QStringList>{{QStringLiteral("TOTAL GERAL"), QString(), total}};
    };
    r.dados.campos = {QStringLiteral("CODIGO"), QStringLiteral("CLIENTE"), QStringLiteral("SALDO")};
    for (const Devedor& d : Devedores)
        r.dados.AdicionaTextos(Detalhe(d));
    return std::make_unique<PageReport>(std::move(r));
}

void ImprimeOuVisualiza(const PageReport& relatorio, bool impressora, QWidget* parent)
{
    // Only the preview path returns early; on the printer path a failure text is shown in a
    // notice.
    if (!impressora) {
        relatorio.Visualiza(parent);
        return;
    }
    // The current printer, as every page report's "Impressora" goes (it went to a
    // printer of its own, past the print boundary), and its failure told as it is.
    QString erro;
    if (!relatorio.ImprimeNaImpressora(&erro))
        Dialogs::Notice(erro);
}
