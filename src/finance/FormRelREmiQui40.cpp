/*
 * Builds the 40-column customer statement: the same six cells as the 80-column layout, set on two
 * lines per entry within a narrow strip of the page.
 */
#include "finance/FormRelREmiQui40.h"

#include "finance/FormRelREmiQui.h"
#include "platform/PageReport.h"
#include "platform/ReportBands.h"

QList<QStringList> TFormRelREmiQui40::Detalhe(const LinhaExtrato& l)
{
    const QStringList c = TFormRelREmiQui::Detalhe(l);
    // The first line holds date and history, padded with two empty cells so both lines have four.
    // The second holds due date, debit, credit and balance.
    return {{c[0], c[1], QString(), QString()}, {c[2], c[3], c[4], c[5]}};
}

std::unique_ptr<PageReport> TFormRelREmiQui40::Relatorio() const
{
    BandReport r;
    r.titulo = QStringLiteral("Relatório de C/C - Cliente");
    r.cabecalho = CabecalhoExtrato(QRLabelEmpresa, QRLabelCliente);
    r.dataHora = false;
    // Two lines per entry, every column within the leftmost 85 mm.
    r.colunas = {{QStringLiteral("Data"), QStringLiteral("DATA"), 20}, {QStringLiteral("Historico"), QStringLiteral("HISTORICO"), 65}};
    // Both lines add up to 85: 20 + 65 on the first, 20 + 21 + 22 + 22 on the second.
    r.maisLinhas = {{{QStringLiteral("Vencimento"), QStringLiteral("VENCIMENTO"), 20},
                     {QStringLiteral("Débito"), QStringLiteral("DEBITO"), 21, Qt::AlignRight},
                     {QStringLiteral("Crédito"), QStringLiteral("CREDITO"), 22, Qt::AlignRight},
                     {QStringLiteral("S Devedor"), QStringLiteral("SALDO"), 22, Qt::AlignRight}}};
    r.dados = DadosExtrato(TabBalancete);
    return std::make_unique<PageReport>(std::move(r));
}
