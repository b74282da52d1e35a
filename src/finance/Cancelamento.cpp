#include "finance/Cancelamento.h"

#include "finance/NotaVenda.h"
#include "foundation/Acesso.h"
#include "foundation/Logon.h"
#include "foundation/TransacaoRepetida.h"
#include "foundation/PtBr.h"
#include "foundation/SharedRoutines.h"

#include <QSqlQuery>
#include <limits>

namespace Cancelamento {

Cupom Le(TLogon& logon, qint64 numero)
{
    Cupom c;
    if (numero <= 0)
        return c;
    {
        QSqlQuery& q = logon.ExecutaSql(QStringLiteral("pesquisa"),
                                        QStringLiteral("select first 1 f.DATA, f.CAIXA, %1 from FATURA f "
                                                       "where f.NOTA = ? order by f.ID + 0")
                                            .arg(NotaVenda::TotalSql(QStringLiteral("f"))),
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

QString SqlLista()
{
    // The total of each line is the receipt's as Le reads it. "ID + 0": the
    // engine would otherwise walk the whole ID index for each line's note.
    return QStringLiteral("select r.CAIXA, r.NFISCAL as CUPOM, r.EMISSAO, cast(coalesce((select first 1 %1 from "
                          "FATURA f where f.NOTA = r.NFISCAL order by f.ID + 0), sum(r.VALOR)) as numeric(15, 2)) "
                          "as TOTAL "
                          "from RECARQ r where r.NFISCAL > ? and r.NFISCAL <= ? "
                          "group by r.CAIXA, r.NFISCAL, r.EMISSAO order by r.NFISCAL desc, r.CAIXA desc, r.EMISSAO desc")
        .arg(NotaVenda::TotalSql(QStringLiteral("f")));
}

std::optional<qint64> PrimeiroCupom(TLogon& logon)
{
    // Through the index; rows without a number (payments on account) are no
    // receipt and stay out of the list.
    const QVariant v = logon.Valor(QStringLiteral("select min(NFISCAL) from RECARQ where NFISCAL >= ?"),
                                   {std::numeric_limits<qint32>::min()});
    return v.isNull() ? std::nullopt : std::optional<qint64>(v.toLongLong());
}

std::optional<qint64> UltimoCupom(TLogon& logon)
{
    // The receipt generator tells where the numbers end, so that the index on
    // NFISCAL (ascending, of no use to a max) reads only the few rows above it,
    // typed by hand under a higher number.
    const qint64 borda = logon.Valor(QStringLiteral("select gen_id(BORDA, 0) from RDB$DATABASE")).toLongLong();
    const QVariant acima = logon.Valor(QStringLiteral("select max(NFISCAL) from RECARQ where NFISCAL > ?"), {borda});
    if (!acima.isNull())
        return acima.toLongLong();
    const std::optional<qint64> menor = PrimeiroCupom(logon);
    return menor && *menor <= borda ? std::optional<qint64>(borda) : std::nullopt;
}

std::optional<qint64> LimiteAbaixo(TLogon& logon, qint64 ate, int quantos)
{
    const std::optional<qint64> menor = PrimeiroCupom(logon);
    if (!menor || *menor > ate)
        return std::nullopt;
    quantos = qMax(quantos, 1);
    // The rows numbered in (ate - largura, ate], counted through the index.
    const auto linhas = [&](qint64 largura) {
        return logon.Valor(QStringLiteral("select count(*) from RECARQ where NFISCAL > ? and NFISCAL <= ?"),
                           {ate - largura, ate})
            .toLongLong();
    };
    // Receipt numbers run nearly without gaps: a range as wide as the page is
    // tried first, then twice as wide, and so on.
    qint64 curta = 0, larga = quantos, n = 0;
    for (;; curta = larga, larga *= 2) {
        if (ate - larga < *menor) {
            larga = ate - *menor + 1;
            n = linhas(larga);
            if (n < quantos)
                return *menor - 1;  // all that is left
            break;
        }
        n = linhas(larga);
        if (n >= quantos)
            break;
    }
    // Past a gap (a number typed by hand far above the others) the last step may
    // take in thousands of rows: halved until a page is about a page again.
    while (n > 2 * quantos && larga - curta > 1) {
        const qint64 meio = curta + (larga - curta) / 2;
        const qint64 m = linhas(meio);
        if (m >= quantos) {
            larga = meio;
            n = m;
        } else {
            curta = meio;
        }
    }
    return ate - larga;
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
            QStringLiteral("select %1, f.DELYENTREGA, f.VALOR, f.DATA from FATURA f where f.NOTA = ?")
                .arg(NotaVenda::TaxaForaSql(QStringLiteral("f"))),
            {numero}, QStringLiteral("OPEN"));
        // A delivery order's ledger row holds the items and the items plus the fee.
        while (q.next())
            if (!q.value(0).isNull()) {
                const Decimal valor = Decimal::FromVariant(q.value(2));
                entregas << Entrega{q.value(1).toInt(), valor, valor + Decimal::FromVariant(q.value(0)),
                                    q.value(3).toDate()};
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
