/*
 * Lays out the opening cash report: company lines, the period range as heading, and date, period
 * and opening value columns, with no overall total label.
 */
#include "finance/RelatorioBase.h"
#include "foundation/Logon.h"
#include "stock_reports/Auditoria.h"

BandReport TFormListAberQui(const QString& faixa)
{
    using namespace Auditoria;
    BandReport r;
    r.titulo = QStringLiteral("Listagem de Valores Abertura do Caixa");
    r.papel = BandReport::Papel::A4;
    r.empresa = LinhasEmpresa(*Logon);
    r.cabecalho << faixa;
    r.colunas = {Auditoria::ColunaData(QStringLiteral("DATA"), QStringLiteral("DATA"), 40),
                 {QStringLiteral("CAIXA"), QStringLiteral("CAIXA"), 30},
                 ColunaNumero(QStringLiteral("VALOR"), QStringLiteral("ABERTURA"), QStringLiteral("0.00"), 40, true)};
    // An empty label leaves the overall line unnamed.
    r.rotuloGeral = QString();
    return r;
}
