/*
 * Builds the "Extrato do Caixa" page from a statement that is already computed, and shows its
 * preview. Monta fills a BandReport with the company block, a header of print time, period line
 * and account line, six columns and one data row per statement line, then wraps it in a
 * PageReport. Visualiza only builds that page and previews it. The caller passes in the statement
 * and both header lines, so nothing here reads the database.
 */
#include "finance/FormImpQui.h"

#include "foundation/PtBr.h"
#include "foundation/Shared.h"
#include "platform/PageReport.h"
#include "platform/Relogio.h"
#include "platform/ReportBands.h"

#include <QDateTime>

namespace TFormImpQui {

std::unique_ptr<PageReport> Monta(const LivroCaixa::Extrato& extrato, const QString& linhaConta,
                                  const QString& linhaPeriodo)
{
    BandReport r;
    r.titulo = QStringLiteral("Extrato do Caixa");
    r.papel = BandReport::Papel::A4;
    r.empresa = {QStringLiteral("EMPRESA: ") + NomeEmpresa, QStringLiteral("ENDEREÇO: ") + EnderecoEmpresa,
                 QStringLiteral("CIDADE: ") + CidadeEmpresa + QStringLiteral("   ESTADO: ") + EstadoEmpresa
                     + QStringLiteral("   CNPJ: ") + CnpjEmpresa};
    // The time printed is taken here as dd/MM/yy hh:mm:ss. With dataHora turned off, the header's
    // three lines are this stamp, the period and the account.
    r.cabecalho << QStringLiteral("DATA: ") + Relogio::Agora().toString(QStringLiteral("dd/MM/yy hh:mm:ss"))
                << linhaPeriodo << linhaConta;
    r.dataHora = false;
    // Credit, debit and balance cells and the three summary figures all use this one two-decimal
    // formatter.
    const ReportFormat dinheiro = [](const Decimal& v) { return PtBr::FormatFloat(u"0.00", v); };
    // The second string of each column is a field name, and dados.campos below lists the same six
    // names in the same order.
    r.colunas = {{QStringLiteral("Data"), QStringLiteral("DATA"), 20},
                 {QStringLiteral("Cod Desp."), QStringLiteral("DESP"), 17, Qt::AlignRight},
                 {QStringLiteral("Histórico"), QStringLiteral("HISTORICO"), 63},
                 {QStringLiteral("Crédito"), QStringLiteral("CREDITO"), 28, Qt::AlignRight, dinheiro},
                 {QStringLiteral("Débito"), QStringLiteral("DEBITO"), 28, Qt::AlignRight, dinheiro},
                 {QStringLiteral("Saldo"), QStringLiteral("SALDO"), 28, Qt::AlignRight, dinheiro}};
    // The closing balance is no sum of the column: the summary comes from the statement.
    r.resumoColunas = [extrato, dinheiro](const ReportTotals&) {
        // The ReportTotals argument is ignored. The statement is captured by copy, so the summary
        // can still be computed after Monta returns.
        return QList<QStringList>{{QString(), QString(), QStringLiteral("TOTAIS"), dinheiro(extrato.creditos),
                                   dinheiro(extrato.debitos), dinheiro(extrato.saldo)}};
    };
    r.dados.campos = {QStringLiteral("DATA"), QStringLiteral("DESP"), QStringLiteral("HISTORICO"), QStringLiteral("CREDITO"),
                      QStringLiteral("DEBITO"), QStringLiteral("SALDO")};
    // Each data row follows the statement's own line order. The date goes in as formatted text,
    // and the amounts go in as Decimal so that the column formatter applies to them.
    for (const LivroCaixa::LinhaExtrato& l : extrato.linhas)
        r.dados.Adiciona({PtBr::FormatDate(l.lancamento.data), l.lancamento.desp, l.lancamento.historico,
                          QVariant::fromValue(l.lancamento.credito), QVariant::fromValue(l.lancamento.debito),
                          QVariant::fromValue(l.saldo)});
    return std::make_unique<PageReport>(std::move(r));
}

void Visualiza(const LivroCaixa::Extrato& extrato, const QString& linhaConta, const QString& linhaPeriodo,
               QWidget* parent)
{
    Monta(extrato, linhaConta, linhaPeriodo)->Visualiza(parent);
}

}  // namespace TFormImpQui
