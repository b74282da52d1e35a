/*
 * Defines the layout of the receipt-items report and leaves the rows to the caller. It has six
 * columns and groups rows by NFISCAL. Each group heading shows the receipt number, its emission
 * date and the client name; each receipt closes with "TOTAL NOTA" and the report with "TOTAL
 * GERAL". An extra summary lists the sums per form of payment when they are given.
 */
#include "foundation/Shared.h"
#include "stock_reports/Auditoria.h"

BandReport TFormDebQui(const QString& periodo, const QString& cliente, const QString& textoFormas)
{
    using namespace Auditoria;
    BandReport r;
    r.titulo = QStringLiteral("Contas a Receber - Relatório de Titulos por Periodo");
    r.empresa = {QStringLiteral("EMPRESA ") + NomeEmpresa};
    r.cabecalho << QStringLiteral("PERIODO ") + periodo << cliente;
    // Held in a variable so the group heading can reuse the same date formatting through its
    // calculo.
    const ReportColumn emissao = ColunaData(QStringLiteral("DATA"), QStringLiteral("EMISSAO"), 20);
    r.colunas = {emissao,
                 {QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), 26},
                 {QStringLiteral("PRODUTO"), QStringLiteral("PRODUTO"), 70},
                 ColunaNumero(QStringLiteral("VALOR"), QStringLiteral("VALOR"), QStringLiteral("0.00"), 24),
                 ColunaNumero(QStringLiteral("QUANT"), QStringLiteral("QUANT"), QStringLiteral("0.000"), 24),
                 ColunaNumero(QStringLiteral("TOTAL"), QStringLiteral("TOTAL"), QStringLiteral("0.00"), 28, true)};
    r.grupo = QStringLiteral("NFISCAL");
    r.tituloGrupo = [emissao](const ReportRow& l) {
        // The heading reads NFISCAL and NOME, which are not printed columns, so every row must
        // carry both fields.
        return QStringLiteral("Cupom :") + l.Texto(QStringLiteral("NFISCAL")) + QStringLiteral(" Emissao:") + emissao.calculo(l)
               + QStringLiteral(" Cliente:") + l.Texto(QStringLiteral("NOME"));
    };
    r.rotuloGrupo = QStringLiteral("TOTAL NOTA");
    r.rodapeComTitulo = false;
    r.rotuloGeral = QStringLiteral("TOTAL GERAL");
    // The forms' sums are what was received: the items with the service, cover and delivery charges
    // and any discount, less the change, so they differ from "TOTAL GERAL" (the items alone).
    r.resumo = [textoFormas](const ReportTotals&) {
        // No sums per form of payment means no summary lines at all.
        if (textoFormas.isEmpty())
            return QStringList();
        return QStringList{QStringLiteral("Recebido por forma de pagamento (produtos com serviço, couvert, entrega e descontos, menos o troco):"),
                           textoFormas};
    };
    return r;
}
