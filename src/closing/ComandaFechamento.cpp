/*
 * Reads a comanda for the closing dialog in two queries: the CABMESA header by table name, then
 * its MESA rows in ID order as items. NULL text columns become empty strings.
 */
#include "closing/ComandaFechamento.h"

#include "foundation/Logon.h"

namespace {
constexpr int kLarguraMesa = 10;  // CABMESA.MESA

QString Texto(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }
}  // namespace

ComandaFechamento LeComandaFechamento(const QString& mesa, TLogon& logon)
{
    ComandaFechamento c;
    c.mesa = mesa;
    // An empty name, or one longer than the ten-character column, cannot match, so no query runs
    // and existe stays false.
    if (mesa.isEmpty() || mesa.size() > kLarguraMesa)
        return c;
    QSqlQuery& q = logon.ExecutaSql(
        QStringLiteral("CabMesa"),
        QStringLiteral("select id, vendedor, cliente, valor, status, delivery, hora, taxa, couver, climesa, "
                       "pagamentoanti, delyentrega, delytaxa from cabmesa where mesa = ?"),
        {mesa}, QStringLiteral("OPEN"));
    // With no header, existe stays false and no items are read.
    if (!q.next())
        return c;
    c.existe = true;
    c.id = q.value(0).toLongLong();
    c.vendedor = q.value(1).toInt();
    c.cliente = Texto(q.value(2));
    c.adiantamento = Decimal::FromVariant(q.value(3));
    c.status = q.value(4).toInt();
    c.delivery = Decimal::FromVariant(q.value(5));
    c.hora = q.value(6).isNull() ? QString() : q.value(6).toTime().toString(QStringLiteral("hh:mm:ss"));
    c.taxa = Texto(q.value(7));
    c.couver = Texto(q.value(8));
    c.climesa = q.value(9).toInt();
    c.pagamentoAnti = Texto(q.value(10));
    c.delyEntrega = q.value(11).toInt();
    c.delyTaxa = Decimal::FromVariant(q.value(12));
    // True whenever DELYTAXA is not NULL, a stored zero included.
    c.delyTaxaDigitada = !q.value(12).isNull();

    QSqlQuery& m = logon.ExecutaSql(QStringLiteral("Mesa"),
                                    QStringLiteral("select id, codigo, nomep, quant, valor, vend from mesa "
                                                   "where mesa = ? order by id"),
                                    {mesa}, QStringLiteral("OPEN"));
    while (m.next()) {
        ItemVenda i;
        i.id = m.value(0).toLongLong();
        i.codigo = Texto(m.value(1));
        i.nomep = Texto(m.value(2));
        i.quant = Decimal::FromVariant(m.value(3));
        i.valor = Decimal::FromVariant(m.value(4));
        i.vend = m.value(5).toInt();
        c.itens.append(i);
    }
    return c;
}
