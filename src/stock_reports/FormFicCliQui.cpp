/*
 * Defines the bands of the client movement report: company lines, a header carrying the client
 * text, six columns and a Total label for the grand totals.
 */
#include "finance/RelatorioBase.h"
#include "foundation/Logon.h"
#include "stock_reports/Auditoria.h"

BandReport TFormFicCliQui(const QString& cliente)
{
    using namespace Auditoria;
    BandReport r;
    r.titulo = QStringLiteral("Controle de Estoque - Movimento por Cliente");
    r.empresa = LinhasEmpresa(*Logon);
    r.cabecalho << QStringLiteral("PRODUTO ") + cliente;
    // The last column, Saldo, reads the field TOTAL and is the only one passed true.
    r.colunas = {{QStringLiteral("Caixa"), QStringLiteral("CAIXA"), 16},
                 ColunaData(QStringLiteral("Data"), QStringLiteral("DATA"), 20),
                 {QStringLiteral("Produto"), QStringLiteral("NOME"), 70},
                 ColunaNumero(QStringLiteral("Valor"), QStringLiteral("VALOR"), QStringLiteral("##,##0.00"), 28),
                 ColunaNumero(QStringLiteral("Saida"), QStringLiteral("SAIDA"), QStringLiteral("##,##0.0"), 28),
                 ColunaNumero(QStringLiteral("Saldo"), QStringLiteral("TOTAL"), QStringLiteral("##,##0.00"), 32, true)};
    r.rotuloGeral = QStringLiteral("Total");
    return r;
}
