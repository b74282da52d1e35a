/*
 * Defines the cover/show sales report layout with no data. It sets the company lines, the given
 * period as the heading, and columns for cash number, date, invoice control and fee, with a
 * grand-total label of Total.
 */
#include "finance/RelatorioBase.h"
#include "foundation/Logon.h"
#include "stock_reports/Auditoria.h"

BandReport TFormRelCouQui(const QString& periodo)
{
    using namespace Auditoria;
    BandReport r;
    r.titulo = QStringLiteral("RELATÓRIO DE VENDA - COUVER / SHOWS");
    r.empresa = LinhasEmpresa(*Logon);
    r.cabecalho << periodo;
    r.colunas = {{QStringLiteral("CAIXA"), QStringLiteral("CAIXA"), 20},
                 Auditoria::ColunaData(QStringLiteral("DATA"), QStringLiteral("DATA"), 28),
                 {QStringLiteral("NOTA"), QStringLiteral("CONTROLE"), 24},
                 {QStringLiteral("SERVIÇO"), QString(), 60, Qt::AlignLeft, {},
                  [](const ReportRow&) { return QStringLiteral("COUVER / SHOWS"); }},
                 ColunaNumero(QStringLiteral("TAXA"), QStringLiteral("VALOR"), QStringLiteral("0.00"), 30, true)};
    r.rotuloGeral = QStringLiteral("Total");
    return r;
}
