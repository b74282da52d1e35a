/*
 * Reads the payment forms and a closing customer through TLogon queries, and splits a comanda name
 * into its counter-sale parts.
 */
#include "closing/FormFecComDados.h"

#include "foundation/Config.h"
#include "foundation/Logon.h"

namespace {
// A null column becomes an empty QString.
QString Texto(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }
}  // namespace

QList<LinhaPagamento> LeFormasPagamento(TLogon& logon)
{
    QList<LinhaPagamento> r;
    QSqlQuery& q = logon.ExecutaSql(QStringLiteral("FormaPaga"),
                                    QStringLiteral("select cd, nome, bx from formapaga order by cd"),
                                    QStringLiteral("OPEN"));
    // Rows come ordered by cd, so repeats of one code are adjacent and comparing with the last
    // kept line is enough.
    while (q.next()) {
        LinhaPagamento l;
        l.cod = q.value(0).toInt();
        // Every form is listed once: a second row of a code would hold a second amount.
        if (!r.isEmpty() && r.last().cod == l.cod)
            continue;
        // The form's name is cut to 19 characters and bx to its first one.
        l.tipo = Texto(q.value(1)).left(19);
        l.bx = Texto(q.value(2)).left(1);
        r.append(l);
    }
    return r;
}

std::optional<ClienteFechamento> LeClienteFechamento(const QString& codigo, TLogon& logon)
{
    bool ok = false;
    // " 42 " is read as 42; "4a" or an empty text stops here with nullopt.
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
    // For "12345SAV000001": marca "SAV", senha "12345", mesa "AV000001", vendaBalcao "S"; "NAV"
    // gives "N".
    const QString marca = comanda.mid(5, 3);
    if (marca == QStringLiteral("SAV") || marca == QStringLiteral("NAV")) {
        n.senha = comanda.left(5).trimmed();
        n.mesa = comanda.mid(6, 14).trimmed();
        n.balcao = true;
        n.vendaBalcao = marca == QStringLiteral("SAV") ? QStringLiteral("S") : QStringLiteral("N");
    } else {
        // Any other name is the mesa whole, with balcao false and vendaBalcao "S".
        n.mesa = comanda;
        n.vendaBalcao = QStringLiteral("S");
    }
    return n;
}
