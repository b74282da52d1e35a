#include "finance/Cancelamento.h"

#include "foundation/Acesso.h"
#include "foundation/Logon.h"
#include "foundation/TransacaoRepetida.h"
#include "foundation/PtBr.h"
#include "foundation/SharedRoutines.h"

#include <QSqlQuery>

namespace Cancelamento {

Cupom Le(TLogon& logon, qint64 numero)
{
    Cupom c;
    if (numero <= 0)
        return c;
    {
        QSqlQuery& q = logon.ExecutaSql(QStringLiteral("pesquisa"),
                                        QStringLiteral("select first 1 DATA, CAIXA, VALOR from FATURA where NOTA = ? "
                                                       "order by ID"),
                                        {numero}, QStringLiteral("OPEN"));
        if (q.next()) {
            c.numero = numero;
            c.data = q.value(0).toDate();
            c.caixa = q.value(1).toInt();
            c.total = Decimal::FromVariant(q.value(2));
            return c;
        }
    }
    // Receivable rows without a sale note (written by hand under a number).
    QSqlQuery& q = logon.ExecutaSql(QStringLiteral("pesquisa"),
                                    QStringLiteral("select min(EMISSAO), min(CAIXA), sum(VALOR), count(*) from RECARQ "
                                                   "where NFISCAL = ?"),
                                    {numero}, QStringLiteral("OPEN"));
    if (q.next() && q.value(3).toInt() > 0) {
        c.numero = numero;
        c.data = q.value(0).toDate();
        c.caixa = q.value(1).toInt();
        c.total = Decimal::FromVariant(q.value(2));
    }
    return c;
}

QStringList Itens(TLogon& logon, const Cupom& cupom)
{
    QStringList r;
    QSqlQuery& q = logon.ExecutaSql(
        QStringLiteral("pesquisa"),
        QStringLiteral("select es.DATA, es.CODIGO, es.VALOR, es.SAIDA, pd.NOME from ESTFIC es "
                       "left join PRODUTOS pd on es.CODIGO = pd.CODIGO where es.NFISCAL = ? and es.DATA = ? "
                       "order by es.ID"),
        {cupom.numero, cupom.data}, QStringLiteral("OPEN"));
    while (q.next())
        r << CompletaEspacos(PtBr::FormatDate(q.value(0).toDate()), 8) + u' ' +
                 CompletaEspacos(q.value(1).toString(), 14) + u' ' +
                 CompletaEspacos(PtBr::FormatFloat(u"0.00", Decimal::FromVariant(q.value(2))), 10) + u' ' +
                 CompletaEspacos(PtBr::FormatFloat(u"###.#", Decimal::FromVariant(q.value(3))), 6) + u' ' +
                 q.value(4).toString().left(20);
    return r;
}

namespace {

QString CancelaUmaVez(TLogon& logon, qint64 numero, const QString& supervisor)
{
    Transacao t(logon);
    // Read again inside the transaction: the receipt's own date and period.
    const Cupom c = Le(logon, numero);
    if (c.numero == 0)
        return kInexistente;
    // The note goes first: a terminal cancelling the same receipt waits here and
    // then finds nothing left to cancel.
    struct Entrega { int codigo; Decimal valor; Decimal comissao; QDate data; };
    QList<Entrega> entregas;
    {
        QSqlQuery& q = logon.ExecutaSql(
            QStringLiteral("pesquisa"),
            QStringLiteral("select COMANDA, DELYENTREGA, DELYTAXA, VALOR, DATA from FATURA where NOTA = ?"), {numero},
            QStringLiteral("OPEN"));
        // A delivery note carries its receipt number in COMANDA; its ledger row
        // holds the items and the items plus the fee.
        while (q.next())
            if (q.value(0).toLongLong() == numero) {
                const Decimal valor = Decimal::FromVariant(q.value(3));
                entregas << Entrega{q.value(1).toInt(), valor,
                                    valor + Decimal::FromDouble(q.value(2).toDouble()).Rounded(2), q.value(4).toDate()};
            }
    }
    const int notas = logon.Executa(QStringLiteral("delete from FATURA where NOTA = ?"), {numero});
    // The ledger row carries no receipt number: of the rows that match the sale,
    // one is read and deleted by its ID. Two identical deliveries keep one row.
    for (const Entrega& e : entregas) {
        const QVariant id = logon.Valor(QStringLiteral("select first 1 ID from DELIFIC where CODIGO = ? and DATA = ? "
                                                       "and VALORENTREGA = ? and COMISSAO = ? order by ID desc"),
                                        {e.codigo, e.data, SqlDecimal(e.valor), SqlDecimal(e.comissao)});
        if (!id.isNull())
            logon.Executa(QStringLiteral("delete from DELIFIC where ID = ?"), {id});
    }
    const int recebimentos = logon.Executa(QStringLiteral("delete from RECARQ where NFISCAL = ?"), {numero});
    if (notas == 0 && recebimentos == 0)
        return kInexistente;
    logon.Executa(QStringLiteral("delete from ESTFIC where (NFISCAL = ? or PEDIDO = ?) and DATA = ? and CAIXA = ?"),
                  {numero, numero, c.data, c.caixa});
    logon.Executa(QStringLiteral("delete from SERVICO where CONTROLE = ? and CAIXA = ?"), {numero, c.caixa});
    logon.Executa(QStringLiteral("insert into LOG (HORA, OPERADOR, MOTIVO, CAIXA, ACAO) values (?, ?, ?, ?, ?)"),
                  {HoraHistorico().left(20), supervisor.left(30), QStringLiteral("Cancela Venda"), c.caixa,
                   (QStringLiteral("Cupom ") + QString::number(numero) + QStringLiteral(" Total ") +
                    PtBr::FormatFloat(u"0.00", c.total))
                       .left(38)});
    t.Commit();
    return {};
}

}  // namespace

QString Cancela(TLogon& logon, qint64 numero, const QString& supervisor)
{
    if (numero <= 0)
        return kSelecione;
    // A terminal cancelling the same receipt at the same moment makes this one
    // conflict: read again in a fresh transaction, it finds the receipt gone.
    QString recusa;
    TransacaoRepetida(logon, [&] { recusa = CancelaUmaVez(logon, numero, supervisor); });
    return recusa;
}

}  // namespace Cancelamento
