/*
 * Column layout of the per-customer exits report. Each record prints on two lines, grouped by
 * date, with day totals and a grand total. The caller fills the data and passes the title of the
 * price column.
 */
#include "finance/RelatorioBase.h"
#include "foundation/Logon.h"
#include "stock_reports/Auditoria.h"

BandReport TFormBalCliQui(const QString& cliente, const QString& periodo, const QString& precoTitulo)
{
    using namespace Auditoria;
    BandReport r;
    r.titulo = QStringLiteral("Controle de Estoque - Resumo por Cliente");
    r.empresa = LinhasEmpresa(*Logon);
    r.cabecalho << QStringLiteral("Cliente ") + cliente << periodo;
    // The date column is kept in a variable so the group heading formats the date the same way,
    // through its calculo.
    const ReportColumn data = ColunaData(QStringLiteral("DATA"), QStringLiteral("DATA"), 16);
    // Two lines per record: what left the stock, then where, why and its value; the
    // day's totals and the grand total stand under the second line.
    r.colunas = {data,
                 {QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), 22},
                 {QStringLiteral("UND"), QStringLiteral("UNIDADE"), 9},
                 {QStringLiteral("PRODUTO"), QStringLiteral("NOME"), 90}};
    QList<ReportColumn> segunda = {
        {QStringLiteral("LOCAÇÂO"), QStringLiteral("LOCACAO"), 16},
        {QStringLiteral("HISTORICO"), QStringLiteral("HISTORICO"), 60},
        ColunaNumero(QStringLiteral("SAIDAS"), QStringLiteral("SAIDA"), QStringLiteral("0.0"), 20, true),
        ColunaNumero(precoTitulo, QStringLiteral("PRECO"), QStringLiteral("0.00"), 20),
        ColunaProduto(QStringLiteral("TOTAL"), QStringLiteral("SAIDA"), QStringLiteral("PRECO"), QStringLiteral("0.00"), 24)};
    segunda[2].somaGeral = false;  // the grand total is the value alone
    // Rows print TOTAL as plain "0.00", while the grand total uses the thousands format.
    segunda[4].formatoGeral = Formato(QStringLiteral("##,##0.00"));
    r.maisLinhas = {segunda};
    r.linhaTotais = 1;
    r.grupo = QStringLiteral("DATA");
    // The lambda captures a copy of the column, so it stays valid after this function returns.
    r.tituloGrupo = [data](const ReportRow& l) { return QStringLiteral("Data : ") + data.calculo(l); };
    r.rotuloGrupo = QStringLiteral("TOTAL");
    r.rodapeComTitulo = false;
    r.rotuloGeral = QStringLiteral("TOTAL GERAL");
    return r;
}
