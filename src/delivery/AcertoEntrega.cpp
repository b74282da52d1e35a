/*
 * Settles delivery dispatches by moving each open DELIVERE row into the DELIFIC ledger. Le maps
 * one row in kCampos column order, which both the listing and the settlement select.
 * AcertaDespacho reads the row, deletes it, inserts the ledger row from the values read, then
 * commits. A missing row, a delete that touches other than one row, or a conflict error all answer
 * kDespachoJaAcertado.
 */
#include "delivery/AcertoEntrega.h"

#include "foundation/Logon.h"

#include <QSqlQuery>

namespace {

// Indexes follow the kCampos select list, so changing that list means changing these indexes.
DespachoAberto Le(const QSqlQuery& q)
{
    DespachoAberto d;
    d.id = q.value(0).toLongLong();
    d.codigo = q.value(1).toInt();
    d.data = q.value(2).toDate();
    d.cliente = q.value(3).toString();
    d.valor = Decimal::FromVariant(q.value(4));
    d.motoboy = Decimal::FromVariant(q.value(5));
    return d;
}

const QString kCampos = QStringLiteral("select ID, CODIGO, DATA, CLIENTE, VALOR, MOTOBOY from DELIVERE");

}  // namespace

QList<DespachoAberto> DespachosAbertos(TLogon& logon)
{
    QList<DespachoAberto> r;
    QSqlQuery& q = logon.ExecutaSql(QStringLiteral("DELIVERE"), kCampos + QStringLiteral(" order by ID"), {},
                                    QStringLiteral("open"));
    while (q.next())
        r << Le(q);
    return r;
}

QString AcertaDespacho(qint64 id, TLogon& logon, const QDate& hoje)
{
    try {
        Transacao t(logon);
        std::optional<DespachoAberto> d;
        {
            QSqlQuery& q = logon.ExecutaSql(QStringLiteral("pesquisa"), kCampos + QStringLiteral(" where ID = ?"), {id},
                                            QStringLiteral("open"));
            // No row means the id is already gone, and d stays empty.
            if (q.next())
                d = Le(q);
        }
        // The claim: only the terminal whose delete takes the row writes the ledger.
        if (!d || logon.Executa(QStringLiteral("delete from DELIVERE where ID = ?"), {id}) != 1)
            return kDespachoJaAcertado;
        // The ledger row is built from the values read before the delete, dated with the caller's
        // hoje.
        logon.Executa(QStringLiteral("insert into DELIFIC (ID, CODIGO, DATA, VALORENTREGA, COMISSAO) "
                                     "values (GEN_ID(DELIFIC, 1), ?, ?, ?, ?)"),
                      {d->codigo, hoje, SqlDecimal(d->valor), SqlDecimal(d->motoboy)});
        // Commit is reached only after both writes; every early return skips it.
        t.Commit();
    } catch (const SqlError& e) {
        // Another terminal deleted it first and has not finished yet: its commit wins.
        if (e.IsConflict())
            return kDespachoJaAcertado;
        // Any SQL failure other than a conflict goes on to the caller.
        throw;
    }
    // An empty answer means settled.
    return {};
}
