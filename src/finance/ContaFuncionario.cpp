/*
 * Backs the staff vouchers account: names come from the shared code-to-name query on the vendedor
 * table, and the balance is one SQL sum. GravaVale checks the typed movement (code, amount, date,
 * then that the member exists) before inserting one VALES row. LeVales feeds MontaFicha, which
 * builds the card's opening and running balances.
 */
#include "finance/ContaFuncionario.h"

#include "finance/ContaCliente.h"
#include "foundation/Logon.h"
#include "foundation/PtBr.h"
#include "foundation/SharedRoutines.h"
#include "foundation/ValoresDigitados.h"

std::optional<QString> NomeFuncionario(TLogon& logon, qint64 codigo)
{
    return NomePorCodigo(logon, QStringLiteral("vendedor"), codigo);
}

Decimal SaldoFuncionario(TLogon& logon, qint64 codigo)
{
    return Decimal::FromVariant(logon.Valor(
        QStringLiteral("select coalesce(sum(debito), 0) - coalesce(sum(credito), 0) from vales where codigo = ?"),
        {codigo}));
}

QString TextoSaldoDevedor(const Decimal& saldo) { return AlinhaDireita(QStringLiteral("0.00"), 12, saldo); }

ResultadoVale GravaVale(TLogon& logon, const Vale& v)
{
    ResultadoVale r;
    bool ok = false;
    const qint64 codigo = v.codigo.trimmed().toLongLong(&ok);
    // A code outside the 32-bit range counts as no code: the window gets SemCodigo with no
    // message.
    if (!ok || codigo < 0 || codigo > 2147483647) {
        r.estado = ResultadoVale::Estado::SemCodigo;
        return r;
    }
    // A value that is no number is refused: stored as 0 it would hide a wrong amount.
    // Money in cents: a fraction of a cent ("1,234", "0,001") is refused, never cut.
    if (QString recusa = ValoresDigitados::LeNumero(QStringLiteral("Valor"), v.valor, &r.valor, ValoresDigitados::kDinheiro);
        !recusa.isEmpty()) {
        r.mensagem = recusa;
        r.corrigir = true;
        return r;
    }
    // An unreadable date gets the generic refusal; corrigir stays false.
    const auto data = PtBr::ParseDate(v.data.trimmed());
    if (!data) {
        r.mensagem = kErroPreenchimento;
        return r;
    }
    // Only exactly "C" books a credit. The amount goes into one column and the other gets zero.
    const bool credito = v.tipo == QLatin1String("C");
    try {
        // The name check and the insert share one try, so an SqlError from either returns
        // kErroPreenchimento and the state stays Recusado.
        if (!NomeFuncionario(logon, codigo)) {
            r.mensagem = kFuncionarioNaoLocalizado;
            return r;
        }
        logon.Executa(QStringLiteral("insert into vales (id, codigo, historico, data, debito, credito) "
                                     "values (GEN_ID(VALES, 1), ?, ?, ?, ?, ?)"),
                      {codigo, ValoresDigitados::Corta(ValoresDigitados::SemControles(v.historico), 39), *data, SqlDecimal(credito ? Decimal() : r.valor),
                       SqlDecimal(credito ? r.valor : Decimal())});
    } catch (const SqlError&) {
        r.mensagem = kErroPreenchimento;
        return r;
    }
    r.estado = ResultadoVale::Estado::Gravado;
    return r;
}

QList<MovimentoVale> LeVales(TLogon& logon, qint64 codigo)
{
    QSqlQuery& q = logon.ExecutaSql(
        QStringLiteral("Pesquisa"),
        QStringLiteral("select data, historico, debito, credito from vales where codigo = ? order by data, id"),
        {codigo}, QStringLiteral("OPEN"));
    QList<MovimentoVale> r;
    while (q.next())
        r << MovimentoVale{q.value(0).toDate(), q.value(1).toString(), Decimal::FromVariant(q.value(2)),
                           Decimal::FromVariant(q.value(3))};
    q.finish();
    return r;
}

FichaVale MontaFicha(const QList<MovimentoVale>& movimentos, const QDate& inicio, const QDate& fim)
{
    FichaVale f;
    // Rows before the start date only feed the opening. For example, a debit of 50 before the
    // start and a credit of 20 inside the range give an opening of 50, one line with a balance of
    // 30, and a total of 30.
    for (const MovimentoVale& m : movimentos)
        if (m.data < inicio)
            f.abertura += m.debito - m.credito;
    Decimal saldo = f.abertura;
    for (const MovimentoVale& m : movimentos) {
        // Later rows are skipped only when the end date is valid. With no lines in range, the
        // total equals the opening.
        if (m.data < inicio || (fim.isValid() && m.data > fim))
            continue;
        saldo += m.debito - m.credito;
        f.linhas << LinhaFicha{m.data, m.historico.left(20), m.debito, m.credito, saldo};
    }
    f.total = saldo;
    return f;
}
