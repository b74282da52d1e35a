/*
 * Turns a staff account card into a page report. Each card line becomes five text cells, and the
 * header carries the company, the print time and the member label. The summary row shows the
 * card's total. Relatorio reads both TabFicha and QRLabelFuncionario, so the label must be set
 * before the report is built.
 */
#include "finance/FormValeFicQui.h"

#include "foundation/PtBr.h"
#include "foundation/Shared.h"
#include "foundation/SharedRoutines.h"
#include "platform/PageReport.h"
#include "platform/Relogio.h"
#include "platform/ReportBands.h"

#include <QDateTime>

namespace {
// The value is padded to width 12 and then trimmed, so placement is left to each column's right
// alignment.
QString Valor(const Decimal& v) { return AlinhaDireita(QStringLiteral("##0.00"), 12, v).trimmed(); }
}  // namespace

QStringList TFormValeFicQui::Detalhe(const LinhaFicha& l)
{
    // A line without a valid date prints a blank date cell.
    return {l.data.isValid() ? PtBr::FormatDate(l.data) : QString(), l.hist, Valor(l.debito), Valor(l.credito),
            Valor(l.saldo)};
}

// The total has no thousands grouping, unlike the per-line cells, which use AlinhaDireita.
QString TFormValeFicQui::Total(const FichaVale& f) { return PtBr::FormatFloat(u"#0.00", f.total); }

std::unique_ptr<PageReport> TFormValeFicQui::Relatorio() const
{
    BandReport r;
    r.titulo = QStringLiteral("Ficha de Controle de Funcionário");
    // The clock is read once, so the date and time in the header come from the same moment.
    const QDateTime agora = Relogio::Agora();
    r.cabecalho << QStringLiteral("EMPRESA ") + NomeEmpresa
                << QStringLiteral("DATA ") + PtBr::FormatDate(agora.date()) + ' ' + agora.time().toString("hh:mm:ss")
                << QStringLiteral("Funcionario ") + QRLabelFuncionario;
    // The print time is already part of the header lines above.
    r.dataHora = false;
    r.colunas = {{QStringLiteral("Data"), QStringLiteral("DATA"), 22},
                 {QStringLiteral("Historico"), QStringLiteral("HISTORICO"), 70},
                 {QStringLiteral("Débito"), QStringLiteral("DEBITO"), 28, Qt::AlignRight},
                 {QStringLiteral("Crédito"), QStringLiteral("CREDITO"), 28, Qt::AlignRight},
                 {QStringLiteral("Saldo"), QStringLiteral("SALDO"), 28, Qt::AlignRight}};
    // The closing balance, not a sum of the column.
    r.resumoColunas = [total = Total(TabFicha)](const ReportTotals&) {
        return QList<QStringList>{{QStringLiteral("Total"), QString(), QString(), QString(), total}};
    };
    r.dados.campos = {QStringLiteral("DATA"), QStringLiteral("HISTORICO"), QStringLiteral("DEBITO"), QStringLiteral("CREDITO"),
                      QStringLiteral("SALDO")};
    // Rows are added in card order, without sorting.
    for (const LinhaFicha& l : TabFicha.linhas)
        r.dados.AdicionaTextos(Detalhe(l));
    return std::make_unique<PageReport>(std::move(r));
}
