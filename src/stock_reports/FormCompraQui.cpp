/*
 * Gathers and lays out the printed purchase order. LeDadosCompraQui reads the company and supplier
 * lines and keeps the order, items and total texts it is given. TFormCompraQui turns that data
 * into an A4 page report: the company block, the supplier and order header, an item table padded
 * with blank lines, and a summary with the totals and signature lines.
 */
#include "stock_reports/FormCompraQui.h"

#include "foundation/Logon.h"
#include "foundation/PtBr.h"
#include "platform/PageReport.h"
#include "platform/ReportBands.h"

namespace {

QStringList Linha(TLogon& logon, const QString& sql, const QVariantList& valores, int colunas)
{
    // Runs the query through the logon under the "Pesquisa" label in "open" mode.
    QSqlQuery& q = logon.ExecutaSql(QStringLiteral("Pesquisa"), sql, valores, QStringLiteral("open"));
    QStringList r;
    // Only the first row is used. With no row the list still holds `colunas` empty strings, so the
    // label loops find a value at every index.
    const bool achou = q.next();
    for (int i = 0; i < colunas; ++i)
        r << (achou ? q.value(i).toString() : QString());
    return r;
}

// A missing date gives empty text.
QString Data(const std::optional<QDate>& d) { return d ? PtBr::FormatDate(*d) : QString(); }

// The general number format: no trailing zeros, the decimal comma.
QString Geral(Decimal v) { return v.FormatTrim(); }

}  // namespace

DadosCompraQui LeDadosCompraQui(TLogon& logon, const Compras::Cabecalho& pedido, const QList<Compras::Item>& itens,
                                const Compras::Totais& totais)
{
    DadosCompraQui d;
    // The six columns line up one by one with the six rotulos in TFormCompraQui, so their order
    // must match.
    d.empresa = Linha(logon,
                      QStringLiteral("select first 1 EMPRESA, ENDERECO, CIDADE, ESTADO, CNPJ, IESTADUAL from EMPRESA"),
                      {}, 6);
    // The supplier is looked up by the order's forne code. An unknown code gives six empty values.
    d.fornecedor = Linha(logon,
                         QStringLiteral("select first 1 NOME, ENDERECO, CIDADE, ESTADO, CNPJ, ESTADUAL from FORNECEDOR "
                                        "where CODIGO = ?"),
                         {pedido.forne}, 6);
    d.pedido = pedido;
    d.itens = itens;
    // The totals are turned into text with Compras::TotalTexto, the same call the order window
    // uses for its labels.
    d.subTotal = Compras::TotalTexto(totais.pedido);
    d.ipi = Compras::TotalTexto(totais.ipi);
    d.total = Compras::TotalTexto(totais.Geral());
    return d;
}

std::unique_ptr<PageReport> TFormCompraQui(const DadosCompraQui& d)
{
    BandReport r;
    r.titulo = QStringLiteral("PEDIDO DE COMPRAS");
    r.papel = BandReport::Papel::A4;
    // No date and time are printed on this form.
    r.dataHora = false;
    const QStringList rotulos{QStringLiteral("EMPRESA"), QStringLiteral("ENDEREÇO"), QStringLiteral("CIDADE"),
                              QStringLiteral("ESTADO"),  QStringLiteral("CNPJ"),     QStringLiteral("INSC ESTADUAL")};
    for (int i = 0; i < rotulos.size(); ++i)
        r.empresa << rotulos[i] + QStringLiteral(": ") + d.empresa.value(i);
    // The header opens with the order number, then the supplier block under its caption.
    r.cabecalho << QStringLiteral("PEDIDO N. ") + QString::number(d.pedido.codigo) << QStringLiteral("FORNECEDOR");
    for (int i = 0; i < rotulos.size(); ++i)
        r.cabecalho << rotulos[i] + QStringLiteral(": ") + d.fornecedor.value(i);
    // The term and the observation print as stored, and missing dates print empty.
    r.cabecalho << QStringLiteral("Data do Pedido: ") + Data(d.pedido.data) + QStringLiteral("   PREVISTO ENTREGA: ")
                       + Data(d.pedido.entrega) + QStringLiteral("   PRAZO: ") + d.pedido.prazo
                << QStringLiteral("OBS: ") + d.pedido.obs;
    r.colunas = {{QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), 25},
                 {QStringLiteral("PRODUTO"), QStringLiteral("NOME"), 85},
                 {QStringLiteral("Quant"), QStringLiteral("QUANT"), 22, Qt::AlignRight},
                 {QStringLiteral("CUSTO"), QStringLiteral("CUSTO"), 22, Qt::AlignRight},
                 {QStringLiteral("ICMS"), QStringLiteral("ICMS"), 14, Qt::AlignRight},
                 {QStringLiteral("IPI"), QStringLiteral("IPI"), 14, Qt::AlignRight}};
    r.dados.campos = {QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("QUANT"),
                      QStringLiteral("CUSTO"),  QStringLiteral("ICMS"), QStringLiteral("IPI")};
    // The form keeps its lines: an order of few items is filled with empty ones.
    for (const std::optional<Compras::Item>& i : Compras::LinhasFormulario(d.itens)) {
        // An empty slot from LinhasFormulario prints as a blank row.
        if (i)
            r.dados.Adiciona({i->codigo, i->nome, Geral(i->quant), Geral(i->custo), QString::number(i->icm),
                              QString::number(i->ipi)});
        else
            r.dados.Adiciona({QString(), QString(), QString(), QString(), QString(), QString()});
    }
    // The summary ignores the report's own totals and prints the texts kept in d, trimmed. d is
    // captured by value so the lambda does not depend on the argument.
    r.resumo = [d](const ReportTotals&) {
        return QStringList{QStringLiteral("SUB-TOTAL  ") + d.subTotal.trimmed(), QStringLiteral("IPI  ") + d.ipi.trimmed(),
                           QStringLiteral("Total  ") + d.total.trimmed(), QString(), QString(),
                           QStringLiteral("______________________          ______________________"),
                           QStringLiteral("Compras                                   Gerência")};
    };
    return std::make_unique<PageReport>(std::move(r));
}
