/*
 * Reads and writes the stock card table ESTFIC and the products' average cost. Saldo and
 * TotaisPorProduto sum entries and exits, for one product or grouped by product. Lanca books one
 * movement inside a single Transacao in a fixed order: it claims the product row, reads the
 * current average and balance, inserts the card row, then recomputes the average with NovoMedio
 * and updates PRODUTOS. The balance must be read before the insert, or the new quantity would be
 * counted both in the balance and as the new entry.
 */
#include "stock_reports/EstoqueFicha.h"

#include "foundation/Logon.h"
#include "foundation/TransacaoRepetida.h"
#include "foundation/SharedRoutines.h"

namespace EstoqueFicha {

namespace {

QVariant Dec(Decimal d) { return QVariant::fromValue(d); }

}  // namespace

// The balance is the sum of entries minus the sum of exits, up to and including ate when it is
// given, otherwise over all rows.
Decimal Saldo(TLogon& logon, const QString& codigo, std::optional<QDate> ate)
{
    QSqlQuery& q = ate ? logon.ExecutaSql(QStringLiteral("Pesquisa"),
                                          QStringLiteral("select sum(ENTRADA), sum(SAIDA) from ESTFIC "
                                                         "where CODIGO = ? and DATA <= ?"),
                                          {codigo, *ate}, QStringLiteral("open"))
                       : logon.ExecutaSql(QStringLiteral("Pesquisa"),
                                          QStringLiteral("select sum(ENTRADA), sum(SAIDA) from ESTFIC where CODIGO = ?"),
                                          {codigo}, QStringLiteral("open"));
    // No result row gives a default Decimal.
    if (!q.next())
        return {};
    // An empty sum (no rows, or only empty values) counts as 0.
    return Decimal::FromVariant(q.value(0)) - Decimal::FromVariant(q.value(1));
}

QHash<QString, Totais> TotaisPorProduto(TLogon& logon, std::optional<QDate> de, std::optional<QDate> ate,
                                        std::optional<int> classe)
{
    // Filters and their values are appended in the same order, so the placeholders stay matched.
    // "where 1 = 1" lets every filter start with " and ".
    QString onde;
    QVariantList valores;
    if (classe) {
        onde += QStringLiteral(" and p.CLASSE = ?");
        valores << *classe;
    }
    if (de) {
        onde += QStringLiteral(" and e.DATA >= ?");
        valores << *de;
    }
    if (ate) {
        onde += QStringLiteral(" and e.DATA <= ?");
        valores << *ate;
    }
    // A group reads its products through the group index, then each product's rows
    // through the code index (left alone, the optimizer walks the whole card by date
    // and looks each row's product up); all products read the card once, grouped.
    const QString sql = classe ? QStringLiteral("select e.CODIGO, sum(e.ENTRADA), sum(e.SAIDA) from PRODUTOS p "
                                                "join ESTFIC e on e.CODIGO = p.CODIGO where 1 = 1")
                                     + onde
                                     + QStringLiteral(" group by e.CODIGO plan sort (join (p index (IX_PRODUTOS_CLASSE), "
                                                      "e index (IX_ESTFIC_CODIGO_DATA)))")
                               : QStringLiteral("select e.CODIGO, sum(e.ENTRADA), sum(e.SAIDA) from ESTFIC e where 1 = 1")
                                     + onde + QStringLiteral(" group by e.CODIGO");
    QSqlQuery& q = logon.ExecutaSql(QStringLiteral("Pesquisa"), sql, valores, QStringLiteral("open"));
    QHash<QString, Totais> r;
    // Products with no rows under the filters have no entry in the hash.
    while (q.next())
        r.insert(q.value(0).toString(), Totais{Decimal::FromVariant(q.value(1)), Decimal::FromVariant(q.value(2))});
    return r;
}

// Weighted average of the old stock at the old average and the new quantity at its cost. For
// example, average 10 on a balance of 5, plus 5 at 20, gives (50 + 100) / 10 = 15.
std::optional<Decimal> NovoMedio(Decimal medio, Decimal saldoAntes, Decimal quantidade, Decimal custo)
{
    const Decimal divisor = quantidade + saldoAntes;
    // For example, a balance of -5 plus an entry of 5 gives a zero divisor. The average is then
    // left unchanged.
    if (divisor.IsZero())
        return std::nullopt;
    // Worked out in doubles and converted back, so the result carries floating-point rounding.
    return Decimal::FromDouble((medio.ToDouble() * saldoAntes.ToDouble() + quantidade.ToDouble() * custo.ToDouble())
                               / divisor.ToDouble());
}

Produto Lanca(TLogon& logon, const Movimento& m)
{
    Transacao t(logon);
    // The claim: a second terminal booking this product waits here until this
    // transaction ends, so it never forms its average from a stale balance.
    const bool existe = logon.Executa(QStringLiteral("update PRODUTOS set CODIGO = CODIGO where CODIGO = ?"),
                                      {m.codigo}) > 0;
    // Stays zero when the product row is missing or no average is wanted. It is not used then.
    Decimal medio;
    if (existe && m.formaMedio)
        medio = Decimal::FromVariant(
            logon.Valor(QStringLiteral("select first 1 MEDIO from PRODUTOS where CODIGO = ?"), {m.codigo}));
    // Read after the claim and before the insert, so it excludes this movement.
    const Decimal antes = m.formaMedio ? Saldo(logon, m.codigo) : Decimal();
    // The ID comes from the generator inside the same statement.
    logon.Executa(QStringLiteral("insert into ESTFIC (ID, CODIGO, DATA, HISTORICO, ENTRADA, SAIDA, VALOR, NFISCAL) "
                                 "values (GEN_ID(ESTFIC, 1), ?, ?, ?, ?, ?, ?, ?)"),
                  {m.codigo, m.data, m.historico, Dec(m.entrada),
                   // an invoice line leaves SAIDA empty
                   m.nfiscal ? QVariant(QMetaType::fromType<QString>()) : Dec(m.saida), Dec(m.valor),
                   m.nfiscal ? QVariant(*m.nfiscal) : QVariant(QMetaType::fromType<qint64>())});
    // Stays Inalterado when the product is missing, no average is wanted, or NovoMedio finds a
    // zero divisor.
    Produto r = Produto::Inalterado;
    if (existe && m.formaMedio) {
        if (const std::optional<Decimal> novo = NovoMedio(medio, antes, m.entrada, m.custo)) {
            // A null validade leaves the stored VALIDADE as it is, through the coalesce.
            logon.Executa(QStringLiteral("update PRODUTOS set MEDIO = ?, CUSTO = ?, VALOR = ?, "
                                         "VALIDADE = coalesce(?, VALIDADE) where CODIGO = ?"),
                          {Dec(*novo), Dec(m.custo), Dec(m.venda),
                           m.validade ? QVariant(*m.validade) : QVariant(QMetaType::fromType<QDate>()), m.codigo});
            r = Produto::Atualizado;
        }
    }
    t.Commit();
    return r;
}

// Hands the writes to TransacaoRepetida with the same logon.
void EmTransacao(TLogon& logon, const std::function<void()>& escrita) { TransacaoRepetida(logon, escrita); }

// The balance formatted with "#,##0.###", right-aligned to 12 characters by AlinhaDireita.
QString SaldoTexto(Decimal saldo) { return AlinhaDireita(QStringLiteral("#,##0.###"), 12, saldo); }

}  // namespace EstoqueFicha
