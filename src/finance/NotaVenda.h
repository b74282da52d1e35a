#pragma once
#include <QString>
#include <QtGlobal>

// A sale note (FATURA row) as the sale recorder leaves it. A delivery order's
// note keeps its items in VALOR and its fee only in DELYTAXA, and carries its own
// receipt number in COMANDA; a counter sale's note keeps its items before the
// discount; every other note's VALOR is the whole receipt total (a dispatched
// comanda's fee included).
namespace NotaVenda {

// A delivery order's note: its COMANDA holds its own receipt number.
inline bool DePedidoDelivery(qint64 comanda, qint64 nota) { return comanda == nota; }

// SQL: the delivery fee that the note of alias `f` leaves out of VALOR, to the
// cent; null for a note that is no delivery order's.
inline QString TaxaForaSql(const QString& f)
{
    return QStringLiteral("iif(%1.COMANDA = %1.NOTA, cast(coalesce(%1.DELYTAXA, 0) as numeric(15, 2)), null)").arg(f);
}

// SQL: what a counter sale's note leaves out of VALOR, which holds its items
// before the discount: its fee rows, less its discount row (TIPO 6); null for a
// note that is no counter sale's.
inline QString BalcaoForaSql(const QString& f)
{
    return QStringLiteral("iif(%1.BALCAO = 1, (select coalesce(sum(iif(s.TIPO = 6, -s.VALOR, s.VALOR)), 0) "
                          "from SERVICO s where s.CONTROLE = %1.NOTA and s.CAIXA = %1.CAIXA), null)")
        .arg(f);
}

// SQL: the receipt total of the note of alias `f`, as its receipt printed it.
inline QString TotalSql(const QString& f)
{
    return QStringLiteral("(%1.VALOR + coalesce(%2, 0) + coalesce(%3, 0))").arg(f, TaxaForaSql(f), BalcaoForaSql(f));
}

}  // namespace NotaVenda
