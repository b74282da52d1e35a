/*
 * Reads the expenses of a range of cash periods and lays them out as a grouped page report.
 * LeDespesasPeriodo returns the rows sorted by period, cost centre and ID; TFormDespQui turns each
 * into a report row whose group key joins period and centre, so each run of rows sharing both
 * forms one subtotal group under the centre's name, followed by a grand total.
 */
#include "finance/FormDespQui.h"

#include "finance/RelatorioBase.h"
#include "foundation/Logon.h"
#include "foundation/PtBr.h"
#include "foundation/SharedRoutines.h"
#include "platform/PageReport.h"
#include "platform/Relogio.h"
#include "platform/ReportBands.h"

#include <QDateTime>
#include <QSqlQuery>

QList<LinhaDespesa> LeDespesasPeriodo(TLogon& logon, int de, int ate)
{
    // The centre name comes from a subselect taking the lowest-ID CENTROCUSTO row with that code,
    // so a repeated code still yields one row per expense, and an unknown or null centre gives a
    // null name. Ordering by CAIXA then CCUSTO keeps each period-and-centre group contiguous.
    QSqlQuery& q = logon.ExecutaSql(
        QStringLiteral("Pesquisa"),
        QStringLiteral("select d.DATA, d.HISTORICO, d.VALOR, d.CAIXA, d.CCUSTO, "
                       "(select first 1 c.NOME from CENTROCUSTO c where c.CODIGO = d.CCUSTO order by c.ID) "
                       "from DESPLOJA d where d.CAIXA between ? and ? order by d.CAIXA, d.CCUSTO, d.ID"),
        {de, ate}, QStringLiteral("open"));
    QList<LinhaDespesa> r;
    while (q.next())
        r << LinhaDespesa{q.value(0).toDate(), q.value(1).toString(), Decimal::FromVariant(q.value(2)),
                          q.value(3).toInt(), q.value(4), q.value(5).toString()};
    q.finish();
    return r;
}

std::unique_ptr<PageReport> TFormDespQui(const QList<LinhaDespesa>& linhas, const QString& periodo,
                                         const QString& empresa)
{
    BandReport r;
    r.titulo = QStringLiteral("Controle de Despesas");
    r.empresa = {empresa};
    r.cabecalho << QStringLiteral("PERIODO ") + periodo
                << QStringLiteral("Relatório emitido em : ")
                       + Relogio::Agora().toString(QStringLiteral("dd/MM/yy HH:mm:ss"));
    // The header lines already carry the issue time, so the report's own date-and-time line is
    // turned off.
    r.dataHora = false;
    r.colunas = {{QStringLiteral("Data"), QStringLiteral("DATA"), 25},
                 {QStringLiteral("Histórico"), QStringLiteral("HISTORICO"), 95},
                 {QStringLiteral("VALOR"), QStringLiteral("VALOR"), 35, Qt::AlignRight, Formato(QStringLiteral("#,##0.00")),
                  {}, true},
                 {QStringLiteral("Caixa"), QStringLiteral("CAIXA"), 20, Qt::AlignRight}};
    // A group starts whenever the centre differs from the previous row's, and with
    // each period, so a centre used in two periods has a group in each.
    r.grupo = QStringLiteral("GRUPO");
    r.tituloGrupo = [](const ReportRow& l) { return QStringLiteral("Centro de Custo ") + l.Texto(QStringLiteral("CENTRO")); };
    r.rotuloGrupo = QStringLiteral("TOTAL CENTRO DE CUSTO");
    r.rodapeComTitulo = false;
    r.rotuloGeral = QStringLiteral("TOTAL GERAL");
    r.dados.campos = {QStringLiteral("GRUPO"), QStringLiteral("CENTRO"), QStringLiteral("DATA"), QStringLiteral("HISTORICO"),
                      QStringLiteral("VALOR"), QStringLiteral("CAIXA")};
    // The group key joins period and centre: CAIXA 12 with CCUSTO 3 gives "12/3", with a null
    // CCUSTO "12/". An invalid date prints as empty.
    for (const LinhaDespesa& l : linhas)
        r.dados.Adiciona({QString::number(l.caixa) + u'/' + (l.ccusto.isNull() ? QString() : l.ccusto.toString()), l.centro,
                          l.data.isValid() ? PtBr::FormatDate(l.data) : QString(), l.historico, QVariant::fromValue(l.valor),
                          l.caixa});
    return std::make_unique<PageReport>(std::move(r));
}
