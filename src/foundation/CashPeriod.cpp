/*
 * Opens, closes and reopens the cash period kept in CONTCAIXA. CAIXA holds the open period's
 * number, or 0 when closed, and NUMEDADOR holds the last number issued. Each write runs in a
 * transaction that logs the change through GravaHistorico and commits only on success. Each update
 * is conditioned on the current state, so a second terminal's overlapping change matches no row
 * and is answered as already open or closed. Early refusals return without Commit.
 */
#include "foundation/CashPeriod.h"

#include "foundation/Acesso.h"
#include "foundation/Duplicado.h"
#include "foundation/Logon.h"

namespace CashPeriod {

namespace {

// A failed write: another terminal changing the period at the same moment reads
// as the state it left; anything else is reported with the database's text.
Resultado Falha(const SqlError& e, const QString& conflito, const QString& acao)
{
    Resultado r;
    // A conflict or duplicate key means another terminal changed the period first; it gets the
    // fixed message instead of the database text.
    const bool outroTerminal = e.IsConflict() || Duplicado(e);
    r.mensagem = outroTerminal ? conflito : acao + QStringLiteral("\n") + e.Text();
    return r;
}

// Writes the audit row of the change and commits the whole of it.
Resultado Conclui(TLogon& logon, Transacao& tr, const QString& liberador, const QString& acao, int caixa,
                  const QString& mensagem)
{
    GravaHistorico(logon, liberador, acao);
    tr.Commit();
    // The commit follows the history row, so the change and its audit row are committed together.
    return {true, caixa, mensagem};
}

Resultado Recusa(const QString& mensagem)
{
    Resultado r;
    r.mensagem = mensagem;
    return r;
}

}  // namespace

int Aberto(TLogon& logon)
{
    // The highest CAIXA; 0 when the period is closed or CAIXA is NULL.
    return logon.Valor(QStringLiteral("select first 1 coalesce(CAIXA, 0) from CONTCAIXA order by CAIXA desc")).toInt();
}

int ComandasAbertas(TLogon& logon) { return logon.Valor(QStringLiteral("select count(*) from CABMESA")).toInt(); }

QString PerguntaFechamento(int comandas)
{
    return QStringLiteral("| Existe(m) %1 comanda(s) s/fechar!\n Fecha o caixa assim mesmo ?").arg(comandas);
}

Resultado Abre(TLogon& logon, const QDate& data, const Decimal& abertura, const QString& operador,
               const QString& liberador)
{
    try {
        Transacao tr(logon);
        int caixa;
        if (logon.Valor(QStringLiteral("select count(*) from CONTCAIXA")).toInt() == 0) {
            // The unique ID makes a second terminal's insert of the first row fail.
            logon.Executa(QStringLiteral("insert into CONTCAIXA (ID, CAIXA, NUMEDADOR) values (1, 1, 1)"));
            caixa = 1;
        } else {
            // E.g. NUMEDADOR 7 and CAIXA 0: both become 8, opening period 8. With a period already
            // open, no row matches.
            const int n = logon.Executa(
                QStringLiteral("update CONTCAIXA set CAIXA = coalesce(NUMEDADOR, 0) + 1, "
                               "NUMEDADOR = coalesce(NUMEDADOR, 0) + 1 where coalesce(CAIXA, 0) = 0"));
            if (n == 0)
                return Recusa(kJaAberto);
            // Read back inside the same transaction: the number just written.
            caixa = logon.Valor(QStringLiteral("select max(NUMEDADOR) from CONTCAIXA")).toInt();
        }
        // GEN_ID(CONTCAIXA, 1) takes the generator's next value as the CONTDATA row ID.
        logon.Executa(QStringLiteral("insert into CONTDATA (ID, CAIXA, DATA, ABERTURA, OPERADOR) "
                                     "values (GEN_ID(CONTCAIXA, 1), ?, ?, ?, ?)"),
                      {caixa, data, QVariant::fromValue(abertura), operador});
        return Conclui(logon, tr, liberador, QStringLiteral("Abriu Caixa"), caixa, kAberto);
    } catch (const SqlError& e) {
        return Falha(e, kJaAberto, QStringLiteral("Erro ao abrir o caixa:"));
    }
}

Resultado Fecha(TLogon& logon, const QString& liberador)
{
    try {
        Transacao tr(logon);
        const int caixa = Aberto(logon);
        // An update count of zero means another terminal closed the period between the read and
        // the write.
        if (caixa == 0
            || logon.Executa(QStringLiteral("update CONTCAIXA set CAIXA = 0 where coalesce(CAIXA, 0) <> 0")) == 0)
            return Recusa(kJaFechado);
        return Conclui(logon, tr, liberador, QStringLiteral("Fechou Caixa"), caixa, kFechado);
    } catch (const SqlError& e) {
        return Falha(e, kJaFechado, QStringLiteral("Erro ao fechar o caixa:"));
    }
}

Resultado Reabre(TLogon& logon, int caixa, const QString& liberador)
{
    try {
        Transacao tr(logon);
        // Only a number with a CONTDATA row, one opened at least once, can be reopened.
        if (caixa <= 0 || logon.Valor(QStringLiteral("select first 1 1 from CONTDATA where CAIXA = ?"), {caixa}).isNull())
            return Recusa(QStringLiteral("|    Caixa numero %1 nunca foi aberto...    |").arg(caixa));
        // Reopens only while closed, and leaves NUMEDADOR where it is.
        if (logon.Executa(QStringLiteral("update CONTCAIXA set CAIXA = ? where coalesce(CAIXA, 0) = 0"), {caixa}) == 0)
            return Recusa(kJaAberto);
        // Success carries an empty message.
        return Conclui(logon, tr, liberador, QStringLiteral("Reabriu Caixa"), caixa, QString());
    } catch (const SqlError& e) {
        return Falha(e, kJaAberto, QStringLiteral("Erro ao reabrir o caixa:"));
    }
}

}  // namespace CashPeriod
