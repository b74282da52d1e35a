/*
 * Column layout of the supplier balance on A4. Each row shows exits and entries, the cost, and a
 * total derived from ENTRADA and CUSTO. The caller fills the data.
 */
#include "finance/RelatorioBase.h"
#include "foundation/Logon.h"
#include "stock_reports/Auditoria.h"

BandReport TFormBalFor(const QString& fornecedor, const QString& periodo)
{
    using namespace Auditoria;
    BandReport r;
    r.titulo = QStringLiteral("Controle de Estoque - Balanço");
    r.papel = BandReport::Papel::A4;
    r.empresa = LinhasEmpresa(*Logon);
    r.cabecalho << QStringLiteral("FORNECEDOR ") + fornecedor << periodo;
    // The footers total the entry value alone.
    const ReportColumn saidas = ColunaNumero(QStringLiteral("SAIDAS"), QStringLiteral("SAIDA"), QStringLiteral("##,##0.0"), 22);
    const ReportColumn entradas =
        ColunaNumero(QStringLiteral("ENTRADAS"), QStringLiteral("ENTRADA"), QStringLiteral("##,##0.0"), 22);
    // The CODIGO column prints the DUPLICATA field.
    r.colunas = {{QStringLiteral("CODIGO"), QStringLiteral("DUPLICATA"), 24},
                 {QStringLiteral("FORN"), QStringLiteral("FORNECEDOR"), 12},
                 {QStringLiteral("PRODUTO"), QString(), 62, Qt::AlignLeft, {},
                  [](const ReportRow& l) {
                      // The product text is the first 35 characters of NOME, a space and OBS,
                      // trimmed at both ends. An empty OBS leaves just the name.
                      return (l.Texto(QStringLiteral("NOME")).left(35) + u' ' + l.Texto(QStringLiteral("OBS"))).trimmed();
                  }},
                 saidas,
                 entradas,
                 ColunaNumero(QStringLiteral("CUSTO"), QStringLiteral("CUSTO"), QStringLiteral("##,##0.00"), 22),
                 ColunaProduto(QStringLiteral("TOTAL"), QStringLiteral("ENTRADA"), QStringLiteral("CUSTO"),
                               QStringLiteral("##,##0.00"), 26)};
    // Every row has the same empty class: one group, headed by the supplier caption.
    r.grupo = QStringLiteral("CLASSE");
    // The heading is the same constant for every group.
    r.tituloGrupo = [](const ReportRow&) { return QStringLiteral("FORNECEDOR"); };
    r.rotuloGrupo = QStringLiteral("TOTAL");
    r.rodapeComTitulo = false;
    r.rotuloGeral = QStringLiteral("TOTAL GERAL");
    return r;
}
