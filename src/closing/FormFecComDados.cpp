#include "closing/FormFecComDados.h"

#include "foundation/Config.h"
#include "foundation/Logon.h"

namespace {
constexpr int kLarguraMesa = 10;  // CABMESA.MESA

QString Texto(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }
}  // namespace

ComandaFechamento LeComandaFechamento(const QString& mesa, TLogon& logon)
{
    ComandaFechamento c;
    c.mesa = mesa;
    if (mesa.isEmpty() || mesa.size() > kLarguraMesa)
        return c;
    QSqlQuery& q = logon.ExecutaSql(
        QStringLiteral("CabMesa"),
        QStringLiteral("select id, vendedor, cliente, valor, status, delivery, hora, taxa, couver, climesa, "
                       "pagamentoanti, delyentrega, delytaxa from cabmesa where mesa = ?"),
        {mesa}, QStringLiteral("OPEN"));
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

QList<LinhaPagamento> LeFormasPagamento(TLogon& logon)
{
    QList<LinhaPagamento> r;
    QSqlQuery& q = logon.ExecutaSql(QStringLiteral("FormaPaga"),
                                    QStringLiteral("select cd, nome, bx from formapaga order by cd"),
                                    QStringLiteral("OPEN"));
    while (q.next()) {
        LinhaPagamento l;
        l.cod = q.value(0).toInt();
        // Every form is listed once: a second row of a code would hold a second amount.
        if (!r.isEmpty() && r.last().cod == l.cod)
            continue;
        l.tipo = Texto(q.value(1)).left(19);
        l.bx = Texto(q.value(2)).left(1);
        r.append(l);
    }
    return r;
}

std::optional<ClienteFechamento> LeClienteFechamento(const QString& codigo, TLogon& logon)
{
    bool ok = false;
    const int c = codigo.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    QSqlQuery& q = logon.ExecutaSql(QStringLiteral("Clientes"),
                                    QStringLiteral("select codigo, nome, bloqueio from clientes where codigo = ?"),
                                    {c}, QStringLiteral("OPEN"));
    if (!q.next())
        return std::nullopt;
    return ClienteFechamento{q.value(0).toInt(), Texto(q.value(1)),
                             Texto(q.value(2)).trimmed().toUpper() == QStringLiteral("S")};
}

NomeVenda InterpretaNomeVenda(const QString& comanda)
{
    NomeVenda n;
    const QString marca = comanda.mid(5, 3);
    if (marca == QStringLiteral("SAV") || marca == QStringLiteral("NAV")) {
        n.senha = comanda.left(5).trimmed();
        n.mesa = comanda.mid(6, 14).trimmed();
        n.balcao = true;
        n.vendaBalcao = marca == QStringLiteral("SAV") ? QStringLiteral("S") : QStringLiteral("N");
    } else {
        n.mesa = comanda;
        n.vendaBalcao = QStringLiteral("S");
    }
    return n;
}
