/*
 * Reads the open tables from the database and renders them as an HTML report that a print preview
 * dialog shows on A4 portrait. Reading and rendering are separate functions, so the report text
 * can be built from any list. TFormListMesa::Prepara joins them with the current clock time and
 * stores the result in the document the preview prints.
 */
#include "closing/FormListMesa.h"

#include "foundation/Logon.h"
#include "foundation/PtBr.h"
#include "platform/PageReport.h"
#include "platform/Relogio.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QTime>

QList<MesaAberta> LeMesasAbertas(TLogon& logon)
{
    QList<MesaAberta> r;
    // A table counts as open when its status is anything but 1, null included; the subselect takes
    // the name from the lowest-id client row with the table's code, so duplicated codes still give
    // one name.
    QSqlQuery& q = logon.ExecutaSql(
        QStringLiteral("pesquisa"),
        QStringLiteral("select c.mesa, c.data, c.hora, c.vendedor, "
                       "(select first 1 nome from clientes where codigo = c.cliente order by id) "
                       "from cabmesa c where (c.status <> 1) or (c.status is null) order by c.mesa"),
        QStringLiteral("open"));
    while (q.next()) {
        const QDate d = q.value(1).toDate();
        const QTime h = q.value(2).toTime();
        // Invalid dates and times and a null waiter become empty cells.
        r.append({q.value(0).toString(), d.isValid() ? PtBr::FormatDate(d) : QString(),
                  h.isValid() ? h.toString(QStringLiteral("hh:mm:ss")) : QString(),
                  q.value(3).isNull() ? QString() : q.value(3).toString(), q.value(4).toString()});
    }
    return r;
}

QString RelatorioMesasAbertas(const QList<MesaAberta>& linhas, const QDateTime& impressao)
{
    QString h = QStringLiteral("<h2>Relação de Mesas Abertas</h2><p>%1 %2</p>")
                    .arg(PtBr::FormatDate(impressao.date()), impressao.time().toString(QStringLiteral("hh:mm:ss")));
    h += QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"3\">"
                        "<thead><tr><th align=\"left\">Mesa</th><th align=\"left\">Data</th>"
                        "<th align=\"left\">Hora abertura</th><th align=\"left\">Garcom</th>"
                        "<th align=\"left\">Cliente</th></tr>"
                        "<tr><td colspan=\"5\"><hr/></td></tr></thead>");
    // Text typed by users is HTML-escaped; data and hora come from the formatters above and go in
    // as they are.
    for (const MesaAberta& m : linhas)
        h += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td><td>%4</td><td>%5</td></tr>")
                 .arg(m.mesa.toHtmlEscaped(), m.data, m.hora, m.vendedor.toHtmlEscaped(), m.cliente.toHtmlEscaped());
    h += QStringLiteral("</table>");
    return h;
}

TFormListMesa::TFormListMesa(QWidget* parent) : QPrintPreviewDialog(parent)
{
    printer()->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
    // The preview repaints from documento_ on every request, so Prepara must fill it before the
    // dialog is shown or the pages come out empty.
    connect(this, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* p) { documento_.print(p); });
    PreviaLegivel(*this);
}

void TFormListMesa::Prepara()
{
    documento_.setHtml(RelatorioMesasAbertas(LeMesasAbertas(*Logon), Relogio::Agora()));
}
