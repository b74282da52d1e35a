/*
 * Defines the log report's bands on A4 and opens it: AbreHistorico asks whether to use the summary
 * form, reads the log rows from Auditoria::Historico and previews them.
 */
#include "finance/RelatorioBase.h"
#include "foundation/Logon.h"
#include "platform/Dialogs.h"
#include "platform/PageReport.h"
#include "stock_reports/Auditoria.h"

BandReport TFormHistQui()
{
    BandReport r;
    r.titulo = QStringLiteral("RELATÓRIO DE LOGS");
    r.papel = BandReport::Papel::A4;
    r.empresa = LinhasEmpresa(*Logon);
    // HORA holds the date and the time as one text: each goes to its own column.
    const auto parte = [](int i) {
        // section with SectionSkipEmpty takes the i-th word, so repeated spaces do not shift the
        // parts, and a text without a space leaves the HORA column empty.
        return [i](const ReportRow& l) { return l.Texto(QStringLiteral("HORA")).section(u' ', i, i, QString::SectionSkipEmpty); };
    };
    r.colunas = {{QStringLiteral("DATA"), QStringLiteral("HORA"), 26, Qt::AlignLeft, {}, parte(0)},
                 {QStringLiteral("HORA"), QStringLiteral("HORA"), 22, Qt::AlignLeft, {}, parte(1)},
                 {QStringLiteral("OPERADOR"), QStringLiteral("OPERADOR"), 50},
                 {QStringLiteral("ACÃO"), QStringLiteral("ACAO"), 80}};
    return r;
}

void AbreHistorico(QWidget* parent)
{
    try {
        const bool resumido = Dialogs::Ask(QStringLiteral("Imprimir Relatório de LOGs resumido "), QString(), true);
        BandReport r = TFormHistQui();
        r.dados = Auditoria::Historico(*Logon, resumido);
        PageReport(std::move(r)).Visualiza(parent);
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
    }
    // The tables are closed whether or not the report threw.
    Logon->FechaTabelas();
}
