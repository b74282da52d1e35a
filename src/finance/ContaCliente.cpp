/*
 * Keeps customers' current accounts in the receivables table RECARQ. It reads a customer's rows
 * and turns them into a dated statement with a running balance. It also records a typed debit or
 * payment in the open cash period, deletes entries typed by hand, lists customers who owe, and
 * prints a payment receipt. Devedores applies in SQL the same statement rule as LinhaDoExtrato:
 * issued and not settled is a debit, settled is a credit, and a row with all three dates is left
 * out. The two must change together.
 */
#include "finance/ContaCliente.h"

#include "closing/ComandaOps.h"
#include "foundation/CashPeriod.h"
#include "foundation/Config.h"
#include "foundation/FormVisao.h"
#include "foundation/Logon.h"
#include "foundation/TransacaoRepetida.h"
#include "foundation/PtBr.h"
#include "foundation/Shared.h"
#include "foundation/SharedRoutines.h"
#include "foundation/ValoresDigitados.h"

#include <QDateTime>
#include <algorithm>

namespace {

// A null database date becomes an invalid QDate, which LinhaDoExtrato treats as absent.
QDate Data(const QVariant& v) { return v.isNull() ? QDate() : v.toDate(); }

QString Historico(const RegistroConta& r, const QString& nomeCliente, const QString& fixo)
{
    // The row's own name is shown only when it differs from the customer's name after trimming;
    // otherwise the fixed history text is used.
    return r.nome.trimmed() != nomeCliente.trimmed() ? r.nome.left(25) : fixo;
}

std::optional<qint64> Codigo(const QString& texto)
{
    bool ok = false;
    const qint64 v = texto.trimmed().toLongLong(&ok);
    // Codes are limited to 0 through the 32-bit maximum; anything else, or unreadable text, gives
    // nullopt, so callers refuse it.
    if (!ok || v < 0 || v > 2147483647)
        return std::nullopt;
    return v;
}

}  // namespace

std::optional<LinhaExtrato> LinhaDoExtrato(const RegistroConta& r, const QString& nomeCliente)
{
    const bool emissao = r.emissao.isValid(), vencimento = r.vencimento.isValid(), baixa = r.baixa.isValid();
    // Rows with issue, due and settlement dates all set are left out of the statement.
    if (emissao && vencimento && baixa)
        return std::nullopt;
    LinhaExtrato l;
    l.entrada = r.id;
    l.duplicata = r.duplicata;
    l.vencimento = r.vencimento;
    // A debit line keeps the receipt number; a credit line does not.
    if (emissao && !baixa) {
        l.data = r.emissao;
        l.debito = r.valor;
        l.historico = Historico(r, nomeCliente, kHistoricoDebito);
        l.nfiscal = r.nfiscal;
        return l;
    }
    if (baixa) {
        l.data = r.baixa;
        l.credito = r.valor;
        l.ehCredito = true;
        l.historico = Historico(r, nomeCliente, kHistoricoCredito);
        return l;
    }
    // A row with no issue and no settlement date, such as one with only a due date, is not shown.
    return std::nullopt;
}

QList<LinhaExtrato> MontaExtrato(const QList<RegistroConta>& registros, const QString& nomeCliente)
{
    QList<LinhaExtrato> linhas;
    for (const RegistroConta& r : registros)
        if (auto l = LinhaDoExtrato(r, nomeCliente))
            linhas << *l;
    // Lines are ordered by date and then by entry id; stable_sort keeps read order when both are
    // equal.
    std::stable_sort(linhas.begin(), linhas.end(), [](const LinhaExtrato& a, const LinhaExtrato& b) {
        return a.data != b.data ? a.data < b.data : a.entrada < b.entrada;
    });
    Decimal saldo;
    // The balance runs debit minus credit: a 50.00 debit and then a 20.00 credit show balances of
    // 50.00 and 30.00.
    for (LinhaExtrato& l : linhas) {
        saldo += l.debito - l.credito;
        l.saldo = saldo;
    }
    return linhas;
}

QList<RegistroConta> LeRegistrosConta(TLogon& logon, qint64 codigo)
{
    QSqlQuery& q = logon.ExecutaSql(
        QStringLiteral("Pesquisa"),
        QStringLiteral("select id, duplicata, nome, emissao, vencimento, baixa, valor, nfiscal from recarq "
                       "where codigo = ? order by id"),
        {codigo}, QStringLiteral("OPEN"));
    QList<RegistroConta> r;
    while (q.next())
        r << RegistroConta{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(),
                           Data(q.value(3)), Data(q.value(4)), Data(q.value(5)), Decimal::FromVariant(q.value(6)),
                           q.value(7).isNull() ? QString() : q.value(7).toString()};
    q.finish();
    return r;
}

std::optional<QString> NomePorCodigo(TLogon& logon, const QString& tabela, qint64 codigo)
{
    QSqlQuery& q = logon.ExecutaSql(QStringLiteral("Pesquisa2"),
                                    QStringLiteral("select first 1 nome from %1 where codigo = ? order by id").arg(tabela),
                                    {codigo}, QStringLiteral("OPEN"));
    if (!q.next())
        return std::nullopt;
    const QString nome = q.value(0).toString();
    q.finish();
    return nome;
}

std::optional<QString> NomeCliente(TLogon& logon, qint64 codigo)
{
    return NomePorCodigo(logon, QStringLiteral("clientes"), codigo);
}

QList<LinhaExtrato> ExtratoCliente(TLogon& logon, qint64 codigo, const QString& nomeCliente)
{
    return MontaExtrato(LeRegistrosConta(logon, codigo), nomeCliente);
}

ResultadoLancamentoConta LancaConta(TLogon& logon, const LancamentoConta& e)
{
    ResultadoLancamentoConta r;
    // Checks run in order: date, value text, zero value, history length, and then the customer
    // lookup. The first refusal sets mensagem and returns with ok still false.
    const auto codigo = Codigo(e.codigo);
    const auto data = PtBr::ParseDate(e.data.trimmed());
    Decimal valor;
    const QString recusaValor = ValoresDigitados::LeNumero(kLegendaValor, e.valor, &valor, ValoresDigitados::kDinheiro);
    const QString cupom = ValoresDigitados::SemControles(e.cupom).trimmed();
    // r.cupom and r.pagamento are filled before any check, so even a refused result carries them.
    r.cupom = cupom.isEmpty() ? QStringLiteral("NAO INFORMADO") : cupom;
    // Only an exact "C" makes a payment; anything else is recorded as a debit.
    r.pagamento = e.dc == QLatin1String("C");
    if (!data) {
        r.mensagem = QStringLiteral("|    Data inválida...      |");
        return r;
    }
    if (!recusaValor.isEmpty()) {
        r.mensagem = recusaValor;
        return r;
    }
    if (valor.IsZero()) {
        r.mensagem = kValorZero;
        return r;
    }
    const QString historico = ValoresDigitados::SemControles(e.historico);
    if (ValoresDigitados::Caracteres(historico) > 30) {
        r.mensagem = QStringLiteral("|    O histórico tem mais de 30 caracteres...      |");
        return r;
    }
    r.valor = valor;
    try {
        // An unreadable code and a code with no customer get the same refusal.
        if (!codigo || !NomeCliente(logon, *codigo)) {
            r.mensagem = kClienteNaoCadastrado;
            return r;
        }
        // A terminal releasing the same receipt's service at the same moment makes
        // this one conflict: written again in a fresh transaction, which sees it.
        TransacaoRepetida(logon, [&] {
            // The period is read inside the retried block, so each attempt uses the period open at
            // that moment. A closed period leaves the block with nothing written, and the check
            // after the catch reports it.
            r.caixa = CashPeriod::Aberto(logon);
            if (r.caixa <= 0)
                return;
            // Only the waiters' service of that receipt moves to this period; its
            // discount, cover and delivery-fee rows stay what they are.
            if (e.lv.trimmed().toUpper() == QLatin1String("S"))
                if (const auto cupom = Codigo(r.cupom))
                    r.servicosLiberados = logon.Executa(
                        QStringLiteral("update servico set caixa = ? where controle = ? and tipo = 1"), {r.caixa, *cupom});
            // A payment sets both issue and settlement dates but no due date, which the statement
            // rule reads as a credit. A debit sets only the issue date.
            if (r.pagamento)
                logon.Executa(QStringLiteral("insert into recarq (id, codigo, nome, baixa, emissao, valor, caixabaixa, "
                                             "valor3) values (GEN_ID(RECARQ, 1), ?, ?, ?, ?, ?, ?, ?)"),
                              {*codigo, historico, *data, *data, SqlDecimal(valor), r.caixa, SqlDecimal(valor)});
            else
                logon.Executa(QStringLiteral("insert into recarq (id, codigo, nome, emissao, valor) "
                                             "values (GEN_ID(RECARQ, 1), ?, ?, ?, ?)"),
                              {*codigo, historico, *data, SqlDecimal(valor)});
        });
    } catch (const SqlError& err) {
        // A database error comes back as the message, with ok false.
        r.mensagem = err.Text();
        return r;
    }
    if (r.caixa <= 0) {
        r.mensagem = kCaixaPrecisaAberto;
        return r;
    }
    r.ok = true;
    return r;
}

std::optional<ClienteRecibo> LeClienteRecibo(TLogon& logon, qint64 codigo)
{
    QSqlQuery& q = logon.ExecutaSql(
        QStringLiteral("Clientes"),
        QStringLiteral("select first 1 nome, endereco, cidade, estado, fone from clientes where codigo = ? order by id"),
        {codigo}, QStringLiteral("OPEN"));
    if (!q.next())
        return std::nullopt;
    ClienteRecibo c{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                    q.value(4).toString()};
    q.finish();
    return c;
}

QStringList ReciboPagamento(const ClienteRecibo& c, const LancamentoConta& e, const ResultadoLancamentoConta& r,
                            const QDateTime& agora)
{
    const QString regua = QStringLiteral("=================================");
    QStringList l;
    l << QStringLiteral("RECIBO DE PAGAMENTO");
    // The address and CNPJ only as the company options say (they were printed whatever they said).
    l << LinhasEmpresaComprovante(36);
    l << QString() << QStringLiteral("Cliente:") + c.nome
      << QStringLiteral("Enderec:") + c.endereco << QStringLiteral("Cidade :") + c.cidade + " - " + c.estado
      << QStringLiteral("Fone   :") + c.fone
      << PtBr::FormatDate(agora.date()) + '-' + agora.time().toString(QStringLiteral("hh:mm:ss")) +
             QStringLiteral(" CX:'%1'").arg(r.caixa)
      << regua << QStringLiteral("TITULO....: ") + r.cupom << QStringLiteral("HISTORICO.: ") + e.historico
      << QStringLiteral("PAGAMENTO.: ") + e.data << QStringLiteral("VALOR.....: ") + r.valor.Format(2) << regua
      << QString() << QString() << QStringLiteral("DATA/LOCAL ---------------------------") << QString()
      << QString() << QStringLiteral("ASS CAIXA ------------------------") << QString();
    return l;
}

void ImprimeReciboPagamento(const QStringList& linhas)
{
    const QString modo = ModoImpressora(LeConfig(Config::Setup, SetupIni::DestinoConferencia));
    // "VI" shows the receipt on screen. Modes not beginning with S, and S modes that are not in
    // the table or whose port fails to open, print nothing.
    if (modo == QLatin1String("VI")) {
        Visualiza(linhas);
        return;
    }
    if (!modo.startsWith('S'))
        return;
    static const QHash<QString, QString> portas = {
        {"SM1", "LPT1"}, {"SM2", "LPT2"}, {"SM3", "LPT3"}, {"SM4", "LPT4"}, {"S1", "COM1"}, {"S2", "COM2"},
        {"S3", "COM3"},  {"S4", "COM4"},  {"S5", "COM5"},  {"S6", "COM6"},  {"S7", "COM7"}};
    if (!portas.contains(modo) || !AbrePorta(portas.value(modo)))
        return;
    const QString passo = LeConfig(Config::Setup, SetupIni::VisualizaComanda).trimmed();
    // A setting of "15" or "18" is sent to the port as the single character of that code before
    // the lines.
    if (passo == QLatin1String("15") || passo == QLatin1String("18"))
        ComandoPorta(QString(QChar(passo.toInt())));
    for (const QString& l : linhas)
        EscrevePorta(l);
    FechaPorta();
}

ResultadoExclusaoConta ExcluiLancamentoConta(TLogon& logon, qint64 id, qint64 codigo, const QString& operador)
{
    ResultadoExclusaoConta r;
    try {
        Transacao t(logon);
        QSqlQuery& q = logon.ExecutaSql(QStringLiteral("Pesquisa"),
                                        QStringLiteral("select codigo, duplicata, valor from recarq where id = ?"),
                                        {id}, QStringLiteral("OPEN"));
        // The entry must exist and belong to this customer.
        if (!q.next() || q.value(0).toLongLong() != codigo || q.value(0).isNull()) {
            r.mensagem = QStringLiteral("|    Lançamento não localizado neste cliente...      |");
            return r;
        }
        // Rows with a duplicata number are refused here.
        if (!q.value(1).isNull()) {
            r.mensagem = QStringLiteral("|    Lançamento de venda não pode ser excluído...      |");
            return r;
        }
        const Decimal valor = Decimal::FromVariant(q.value(2));
        q.finish();
        // The delete repeats the ownership and null-duplicata conditions and must remove exactly
        // one row. Otherwise the function returns before Commit.
        if (logon.Executa(QStringLiteral("delete from recarq where id = ? and codigo = ? and duplicata is null"),
                          {id, codigo}) != 1) {
            r.mensagem = QStringLiteral("|    Lançamento não localizado neste cliente...      |");
            return r;
        }
        // The log row is written in the same transaction as the delete, before Commit.
        GravaLog(logon, operador, QStringLiteral("Exclui lancamento"),
                 QStringLiteral("CC CLI %1 LANC %2 VALOR %3").arg(codigo).arg(id).arg(valor.Format(2)));
        t.Commit();
    } catch (const SqlError& err) {
        r.mensagem = err.Text();
        return r;
    }
    r.ok = true;
    return r;
}

QList<Devedor> Devedores(TLogon& logon)
{
    // The debit and credit rows of the statement rule, summed per customer.
    QSqlQuery& q = logon.ExecutaSql(
        QStringLiteral("Pesquisa"),
        QStringLiteral("select g.codigo, g.saldo, (select first 1 c.nome from clientes c where c.codigo = g.codigo "
                       "order by c.id) from (select codigo, "
                       "sum(case when emissao is not null and baixa is null then valor else 0 end) - "
                       "sum(case when baixa is not null and (emissao is null or vencimento is null) then valor "
                       "else 0 end) as saldo from recarq group by codigo) g "
                       "where g.codigo <> 0 and g.saldo <> 0 order by g.codigo"),
        {}, QStringLiteral("OPEN"));
    QList<Devedor> r;
    while (q.next())
        r << Devedor{q.value(0).toLongLong(), q.value(2).toString(), Decimal::FromVariant(q.value(1))};
    q.finish();
    return r;
}
