/*
 * Keeps the cash book in three tables: accounts (CONTA), ledger entries, and expense/credit codes
 * (DESPESA). Reads return plain structs; writes answer a refusal text that is empty on success.
 * Typed entries pass through Le, which checks every field before filling a Lancamento, so Insere
 * and Altera write only what Le accepted, while Mostra turns a stored entry back into text. Writes
 * that can race with another terminal check the affected row count or a duplicate-key error rather
 * than trusting an earlier read. CalculaExtrato works in memory on one account's entries;
 * CalculaTotais reads every account over a date range.
 */
#include "finance/CaixaLivro.h"

#include "foundation/Cadastro.h"
#include "foundation/Duplicado.h"
#include "foundation/Logon.h"
#include "foundation/PtBr.h"
#include "foundation/ValoresDigitados.h"
#include "foundation/SharedRoutines.h"

#include <QMap>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>

namespace LivroCaixa {

namespace {

// Every read here uses the same query name, "Pesquisa". Each caller reads its rows and calls
// finish() before the next read is opened.
QSqlQuery& Abre(TLogon& logon, const QString& sql, const QVariantList& valores = {})
{
    return logon.ExecutaSql(QStringLiteral("Pesquisa"), sql, valores, QStringLiteral("open"));
}

// An entry is a debit or a credit: the other column holds 0, which needs no
// rounding through text (a year's statement reads thousands of them).
Decimal Valor(const QVariant& v) { return v.toDouble() == 0 ? Decimal() : Decimal::FromVariant(v); }

// The column positions follow kLancamento: ID, DATA, HISTORICO, DEBITO, CREDITO, DESP, CONTA.
Lancamento LancamentoDa(const QSqlQuery& q)
{
    Lancamento l;
    l.id = q.value(0).toLongLong();
    l.data = q.value(1).toDate();
    l.historico = q.value(2).toString();
    l.debito = Valor(q.value(3));
    l.credito = Valor(q.value(4));
    l.desp = q.value(5).toLongLong();
    l.conta = q.value(6).toLongLong();
    return l;
}

const QString kLancamento = QStringLiteral("select ID, DATA, HISTORICO, DEBITO, CREDITO, DESP, CONTA from CAIXA ");

}  // namespace

// ------------------------------------------------------------------ accounts

QList<Conta> Contas(TLogon& logon)
{
    QSqlQuery& q = Abre(logon, QStringLiteral("select ID, CONTA, NOME from CONTA order by CONTA, ID"));
    QList<Conta> r;
    while (q.next())
        r << Conta{q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toString()};
    q.finish();
    return r;
}

std::optional<Conta> ContaPorNumero(TLogon& logon, qint64 numero)
{
    // "first 1 ... order by ID" picks the lowest ID when a number repeats. No row leaves the
    // optional empty.
    QSqlQuery& q = Abre(logon, QStringLiteral("select first 1 ID, CONTA, NOME from CONTA where CONTA = ? order by ID"), {numero});
    std::optional<Conta> r;
    if (q.next())
        r = Conta{q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toString()};
    q.finish();
    return r;
}

QString Rotulo(const std::optional<Conta>& conta)
{
    if (!conta)
        return kSemConta;
    // The number is zero-padded to five digits, so account 3 shows as 00003.
    return QStringLiteral("CONTA : ") + PtBr::FormatFloat(u"00000", double(conta->numero)) + QStringLiteral(" - ")
           + conta->nome;
}

// Works from the listed numbers, not the table. Numbers 1, 3 and 7 give 8 (gaps are not reused),
// and an empty list gives 1.
qint64 ProximaConta(const QList<Conta>& contas)
{
    qint64 maior = 0;
    for (const Conta& c : contas)
        maior = std::max(maior, c.numero);
    return maior + 1;
}

QString NovaConta(TLogon& logon, qint64* numero, const QString& digitado)
{
    // The length is checked after control codes are removed, so only visible text counts toward
    // kTamanhoNomeConta.
    const QString nome = ValoresDigitados::SemControles(digitado);
    if (nome.size() > kTamanhoNomeConta)
        return QStringLiteral("  O nome da conta tem mais de %1 caracteres  ").arg(kTamanhoNomeConta);
    qint64 n = *numero;
    // Worked case: the window proposes 4, but another terminal wrote 4 first. The guarded insert
    // then affects 0 rows, the table's max + 1 gives 5, and the second attempt writes 5. A
    // duplicate-key error is retried the same way; any other SqlError propagates. After five
    // failed attempts *numero is left unchanged.
    for (int tentativa = 0; tentativa < 5; ++tentativa) {
        try {
            // The ID the window writes is 1; the table's trigger draws a real one.
            if (logon.Executa(QStringLiteral("insert into CONTA (ID, CONTA, NOME) select 1, ?, ? from RDB$DATABASE "
                                             "where not exists (select 1 from CONTA where CONTA = ?)"),
                              {n, nome, n})
                == 1) {
                *numero = n;
                return {};
            }
        } catch (const SqlError& e) {
            if (!Duplicado(e))
                throw;
        }
        // The next number comes from the table, not the window's list, so it reflects rows other
        // terminals have written since the list was read.
        n = logon.Valor(QStringLiteral("select coalesce(max(CONTA), 0) + 1 from CONTA")).toLongLong();
    }
    return Cadastro::kGravadoAoMesmoTempo;
}

QString RenomeiaConta(TLogon& logon, qint64 id, const QString& digitado)
{
    const QString nome = ValoresDigitados::SemControles(digitado);
    if (nome.size() > kTamanhoNomeConta)
        return QStringLiteral("  O nome da conta tem mais de %1 caracteres  ").arg(kTamanhoNomeConta);
    // No row affected means the account was deleted elsewhere after the window listed it.
    if (logon.Executa(QStringLiteral("update CONTA set NOME = ? where ID = ?"), {nome, id}) != 1)
        return Cadastro::kExcluidoOutroTerminal;
    return {};
}

bool ExcluiConta(TLogon& logon, qint64 id)
{
    // Only the CONTA row goes; ledger entries under its number stay, and CalculaTotais still lists
    // them by number.
    return logon.Executa(QStringLiteral("delete from CONTA where ID = ?"), {id}) == 1;
}

// ------------------------------------------------------------------ entries

QList<Lancamento> Lancamentos(TLogon& logon, qint64 conta)
{
    // Ordering by DATA, ID gives CalculaExtrato already sorted input, and ties on one day keep
    // their insertion order.
    QSqlQuery& q = Abre(logon, kLancamento + QStringLiteral("where CONTA = ? order by DATA, ID"), {conta});
    QList<Lancamento> r;
    while (q.next())
        r << LancamentoDa(q);
    q.finish();
    return r;
}

std::optional<Lancamento> LancamentoPorId(TLogon& logon, qint64 id)
{
    QSqlQuery& q = Abre(logon, kLancamento + QStringLiteral("where ID = ?"), {id});
    std::optional<Lancamento> r;
    if (q.next())
        r = LancamentoDa(q);
    q.finish();
    return r;
}

QString Le(const Digitado& d, Lancamento* l)
{
    // The checks run in order: date and history, then value, then code, and the first refusal is
    // answered. *l is written only after every check passes, so a refused entry leaves it as it
    // was.
    const auto data = PtBr::ParseDate(d.data);
    const QString historico = ValoresDigitados::SemControles(d.historico);
    if (!data || ValoresDigitados::Caracteres(historico) > kTamanhoHistorico)
        return kErroPreenchimento;
    // DEBITO and CREDITO are FLOATs: an amount they cannot hold to the cent is refused.
    Decimal valor;
    if (QString r = ValoresDigitados::LeNumero(QStringLiteral("Valor"), d.valor, &valor, ValoresDigitados::kFloatPositivo);
        !r.isEmpty())
        return r;
    // An empty code is none (0); a text that is no code is refused, never stored as 0.
    Decimal desp;
    if (!d.desp.trimmed().isEmpty())
        if (QString r = ValoresDigitados::LeNumero(kLegendaCodigo, d.desp, &desp, ValoresDigitados::kCodigo); !r.isEmpty())
            return r;
    l->data = *data;
    l->historico = historico;
    // An empty code leaves desp at the Decimal default, which becomes the whole number 0.
    l->desp = desp.Whole();
    // Only an exact "D" after trimming is a debit. "d", "X" or an empty type all become credits.
    // The amount goes into one column and 0 into the other.
    const bool debito = d.tipo.trimmed() == QLatin1String("D");
    l->debito = debito ? valor : Decimal{};
    l->credito = debito ? Decimal{} : valor;
    return {};
}

Digitado Mostra(const Lancamento& l)
{
    Digitado d;
    d.data = PtBr::FormatDate(l.data);
    d.historico = l.historico;
    // An entry whose debit and credit are both 0 shows as "C" with 0.00. A code of 0 shows as "0".
    const bool debito = !l.debito.IsZero();
    d.tipo = debito ? QStringLiteral("D") : QStringLiteral("C");
    d.valor = PtBr::FormatFloat(u"0.00", debito ? l.debito : l.credito);
    d.desp = QString::number(l.desp);
    return d;
}

QString Insere(TLogon& logon, qint64 conta, const Digitado& d)
{
    Lancamento l;
    const QString recusa = Le(d, &l);
    if (!recusa.isEmpty())
        return recusa;
    // The ID comes from the CAIXA generator in the same statement.
    logon.Executa(QStringLiteral("insert into CAIXA (ID, CONTA, DATA, HISTORICO, DEBITO, CREDITO, DESP) "
                                 "values (gen_id(CAIXA, 1), ?, ?, ?, ?, ?, ?)"),
                  {conta, l.data, l.historico, SqlDecimal(l.debito), SqlDecimal(l.credito), l.desp});
    return {};
}

QString Altera(TLogon& logon, qint64 id, const Digitado& d)
{
    Lancamento l;
    const QString recusa = Le(d, &l);
    if (!recusa.isEmpty())
        return recusa;
    // The account number is not rewritten, so an edited entry stays in its account. No row
    // affected means another terminal deleted the entry.
    if (logon.Executa(QStringLiteral("update CAIXA set DATA = ?, HISTORICO = ?, DEBITO = ?, CREDITO = ?, DESP = ? "
                                     "where ID = ?"),
                      {l.data, l.historico, SqlDecimal(l.debito), SqlDecimal(l.credito), l.desp, id})
        != 1)
        return kLancamentoExcluido;
    return {};
}

bool Exclui(TLogon& logon, qint64 id)
{
    return logon.Executa(QStringLiteral("delete from CAIXA where ID = ?"), {id}) == 1;
}

// ------------------------------------------------------------------ codes

QList<Codigo> Codigos(TLogon& logon)
{
    QSqlQuery& q = Abre(logon, QStringLiteral("select ID, CODIGO, NOME from DESPESA order by NOME, CODIGO"));
    QList<Codigo> r;
    while (q.next())
        r << Codigo{q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toString()};
    q.finish();
    return r;
}

qint64 ProximoCodigo(const QList<Codigo>& codigos)
{
    qint64 maior = 0;
    for (const Codigo& c : codigos)
        maior = std::max(maior, c.codigo);
    return maior + 1;
}

QString GravaCodigo(TLogon& logon, qint64 codigo, const QString& digitado, bool novo)
{
    const QString nome = ValoresDigitados::SemControles(digitado);
    // Unlike Le, this counts QString units rather than Caracteres.
    if (nome.size() > kTamanhoNomeCodigo)
        return kErroCodigo;
    // A rename that hits no row (the code was deleted meanwhile) falls through to the guarded
    // insert and creates the code again with the new name.
    if (!novo && logon.Executa(QStringLiteral("update DESPESA set NOME = ? where CODIGO = ?"), {nome, codigo}) > 0)
        return {};
    // A new code is written with its name by one statement: no code without a name.
    try {
        Transacao tr(logon);
        // The insert writes nothing when the code already exists, so a code another terminal
        // created since the list was read answers kCodigoExiste instead of a second row.
        if (logon.Executa(QStringLiteral("insert into DESPESA (ID, CODIGO, NOME) select gen_id(OUTROS, 1), ?, ? "
                                         "from RDB$DATABASE where not exists (select 1 from DESPESA where CODIGO = ?)"),
                          {codigo, nome, codigo})
            != 1)
            return kCodigoExiste;
        // The commit is reached only after the insert wrote its one row.
        tr.Commit();
    } catch (const SqlError& e) {
        if (Duplicado(e))
            return kCodigoExiste;
        throw;
    }
    return {};
}

bool ExcluiCodigo(TLogon& logon, qint64 id)
{
    return logon.Executa(QStringLiteral("delete from DESPESA where ID = ?"), {id}) == 1;
}

// ------------------------------------------------------------------ reports

Extrato CalculaExtrato(const QList<Lancamento>& lancamentos, const QDate& de, const QDate& ate)
{
    // The entries come by date from the ledger: sorted again only when they do not.
    const auto porData = [](const Lancamento& a, const Lancamento& b) { return a.data < b.data; };
    // The order is checked first and sorted only when needed. stable_sort keeps the ledger's ID
    // order among entries of the same day.
    QList<Lancamento> ordem = lancamentos;
    if (!std::is_sorted(ordem.cbegin(), ordem.cend(), porData))
        std::stable_sort(ordem.begin(), ordem.end(), porData);
    Extrato e;
    e.linhas.reserve(ordem.size());
    // Worked case: before de, a credit of 100 and a debit of 30 give an opening balance of 70. A
    // debit of 20 inside the range then prints with a balance of 50. Entries after ate are
    // skipped, so the closing balance is the balance at ate.
    for (const Lancamento& l : ordem)
        if (l.data < de)
            e.saldoAnterior += l.credito - l.debito;
    e.saldo = e.saldoAnterior;
    for (const Lancamento& l : ordem) {
        if (l.data < de || l.data > ate)
            continue;
        e.saldo += l.credito - l.debito;
        e.creditos += l.credito;
        e.debitos += l.debito;
        e.linhas << LinhaExtrato{l, e.saldo};
    }
    return e;
}

TotaisCodigos CalculaTotais(TLogon& logon, const QDate& de, const QDate& ate, bool somenteComMovimento)
{
    QMap<qint64, Decimal> somas;
    QSet<qint64> numeros;
    {
        // Entries with code 0 or less are excluded in SQL, so they count neither in the sums nor
        // in the accounts listed.
        QSqlQuery& q = Abre(logon, QStringLiteral("select DESP, DEBITO, CREDITO, CONTA from CAIXA "
                                                  "where DATA between ? and ? and DESP > 0"),
                            {de, ate});
        while (q.next()) {
            // The debit and credit are added together because only one of them is non-zero on an
            // entry. A debit of 40 and a credit of 60 under code 5 therefore give code 5 a total
            // of 100.
            somas[q.value(0).toLongLong()] += Decimal::FromVariant(q.value(1)) + Decimal::FromVariant(q.value(2));
            numeros.insert(q.value(3).toLongLong());
        }
        q.finish();
    }
    TotaisCodigos r;
    QSqlQuery& q = Abre(logon, QStringLiteral("select CODIGO, NOME from DESPESA order by CODIGO, ID"));
    while (q.next()) {
        TotalCodigo t{q.value(0).toLongLong(), q.value(1).toString(), {}};
        // A code with no entries in the range finds nothing in somas and gets a zero Decimal.
        t.valor = somas.value(t.codigo);
        if (somenteComMovimento && t.valor.IsZero())
            continue;
        r.total += t.valor;
        r.codigos << t;
    }
    q.finish();
    // Contas lists accounts by number, then ID. remove answers true only the first time, so a
    // number repeated in an old database is listed once, under its lowest ID.
    QList<Conta> contas = Contas(logon);
    for (const Conta& c : contas)
        if (numeros.remove(c.numero))
            r.contas << c;
    // Entries of an account no longer registered are summed too: name them by number.
    QList<qint64> resto(numeros.begin(), numeros.end());
    std::sort(resto.begin(), resto.end());
    for (qint64 n : resto)
        r.contas << Conta{0, n, QString()};
    return r;
}

QString RotuloContas(const QList<Conta>& contas)
{
    QStringList partes;
    for (const Conta& c : contas)
        partes << PtBr::FormatFloat(u"00000", double(c.numero)) + (c.nome.isEmpty() ? QString() : QStringLiteral(" - ") + c.nome);
    return QStringLiteral("CONTAS : ") + (partes.isEmpty() ? QStringLiteral("NENHUMA") : partes.join(QStringLiteral(", ")));
}

}  // namespace LivroCaixa
