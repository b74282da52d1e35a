/*
 * Builds the 80-column customer statement. It also builds the two pieces the 40-column layout
 * shares with it: the header lines and the rows of data. Each entry's six cells come from Detalhe,
 * which TFormRelREmiQui40 splits into its two lines.
 */
#include "finance/FormRelREmiQui.h"

#include "foundation/PtBr.h"
#include "platform/PageReport.h"
#include "platform/Relogio.h"
#include "platform/ReportBands.h"

QStringList TFormRelREmiQui::Detalhe(const LinhaExtrato& l)
{
    // An invalid date prints as an empty cell.
    auto data = [](const QDate& d) { return d.isValid() ? PtBr::FormatDate(d) : QString(); };
    // Only one of Débito and Crédito is filled, chosen by ehCredito; the balance is always
    // printed, with two decimals.
    return {data(l.data),
            l.historico,
            data(l.vencimento),
            l.ehCredito ? QString() : l.debito.Format(2),
            l.ehCredito ? l.credito.Format(2) : QString(),
            l.saldo.Format(2)};
}

QStringList CabecalhoExtrato(const QString& empresa, const QString& cliente)
{
    // The last header line is today's date from Relogio.
    return {QStringLiteral("EMPRESA ") + empresa, QStringLiteral("CLIENTE ") + cliente,
            PtBr::FormatDate(Relogio::Hoje())};
}

ReportData DadosExtrato(const QList<LinhaExtrato>& linhas)
{
    ReportData d;
    d.campos = {QStringLiteral("DATA"), QStringLiteral("HISTORICO"), QStringLiteral("VENCIMENTO"), QStringLiteral("DEBITO"),
                QStringLiteral("CREDITO"), QStringLiteral("SALDO")};
    for (const LinhaExtrato& l : linhas)
        d.AdicionaTextos(TFormRelREmiQui::Detalhe(l));
    return d;
}

std::unique_ptr<PageReport> TFormRelREmiQui::Relatorio() const
{
    BandReport r;
    r.titulo = QStringLiteral("Contas a Receber - Relatório de Conta Corrente - Cliente");
    r.cabecalho = CabecalhoExtrato(QRLabelEmpresa, QRLabelCliente);
    r.dataHora = false;
    r.colunas = {{QStringLiteral("Data"), QStringLiteral("DATA"), 20},
                 {QStringLiteral("Historico"), QStringLiteral("HISTORICO"), 55},
                 {QStringLiteral("Vencimento"), QStringLiteral("VENCIMENTO"), 22},
                 {QStringLiteral("Débito"), QStringLiteral("DEBITO"), 27, Qt::AlignRight},
                 {QStringLiteral("Crédito"), QStringLiteral("CREDITO"), 27, Qt::AlignRight},
                 {QStringLiteral("Saldo Devedor"), QStringLiteral("SALDO"), 30, Qt::AlignRight}};
    r.dados = DadosExtrato(TabBalancete);
    return std::make_unique<PageReport>(std::move(r));
}
