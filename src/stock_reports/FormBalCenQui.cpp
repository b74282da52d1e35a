/*
 * Column layout of the cost-centre exits report. Each row shows code, name, quantity, cost and a
 * total from SAIDA and CUSTO, grouped by CLASSE. The caller fills the data.
 */
#include "finance/RelatorioBase.h"
#include "foundation/Logon.h"
#include "stock_reports/Auditoria.h"

BandReport TFormBalCenQui(const QString& centro, const QString& periodo)
{
    using namespace Auditoria;
    BandReport r;
    r.titulo = QStringLiteral("Controle de Estoque - Centro de Custo");
    r.empresa = LinhasEmpresa(*Logon);
    r.cabecalho << QStringLiteral("CENTRO DE CUSTO ") + centro << periodo;
    r.colunas = {{QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), 26},
                 {QStringLiteral("PRODUTO"), QStringLiteral("NOME"), 70},
                 ColunaNumero(QStringLiteral("SAIDAS"), QStringLiteral("SAIDA"), QStringLiteral("##,##0.0"), 28),
                 ColunaNumero(QStringLiteral("CUSTO"), QStringLiteral("CUSTO"), QStringLiteral("##,##0.00"), 28),
                 ColunaProduto(QStringLiteral("TOTAL"), QStringLiteral("SAIDA"), QStringLiteral("CUSTO"),
                               QStringLiteral("##,##0.00"), 32)};
    r.grupo = QStringLiteral("CLASSE");
    r.tituloGrupo = [](const ReportRow& l) { return QStringLiteral("GRUPO/FAMILIA : ") + l.Texto(QStringLiteral("CLASSE")); };
    // Because no report total is printed, this label ends each group.
    r.rotuloGrupo = QStringLiteral("TOTAL GERAL");
    r.rodapeComTitulo = false;
    r.linhaGeral = false;  // each group closes with its own total; no report total
    return r;
}
