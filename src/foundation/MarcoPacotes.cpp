/*
 * Builds and runs the statements around a pack kind's one-row mark table (TX, VEZ, CRIADO). Marca
 * inserts the row, Reserva and Recomeca update it, and Descarta clears its date before dropping a
 * trigger; DestaVida and Estado only produce SQL text for other selects to embed, and Le turns
 * Estado's row into a Lido. Every creation-date test uses the one kCriacao subselect.
 */
#include "foundation/MarcoPacotes.h"

#include "foundation/Logon.h"
#include "platform/LeituraEmBloco.h"

#include <QStringList>

namespace MarcoPacotes {

namespace {
// A plain literal: the packs build their selects from these at static initialization.
constexpr const char* kCriacao = "(select MON$CREATION_DATE from MON$DATABASE)";
}

void Marca(TLogon& logon, const QString& tabela)
{
    // The not-exists guard makes a repeated call insert nothing, so the table keeps at most one
    // row this way; VEZ starts at 0.
    logon.Executa(QStringLiteral("insert into %1 (TX, VEZ, CRIADO) "
                                 "select current_transaction, 0, MON$CREATION_DATE from MON$DATABASE "
                                 "where not exists (select 1 from %1)")
                      .arg(tabela));
}

QString DestaVida(const QString& tabela, const QString& tambem)
{
    return QStringLiteral("exists (select 1 from %1 k where k.CRIADO = %2%3)")
        .arg(tabela, QLatin1String(kCriacao), tambem.isEmpty() ? QString() : QStringLiteral(" and ") + tambem);
}

QString Estado(const QString& tabela)
{
    return QStringLiteral("select (select MON$OLDEST_ACTIVE from MON$TRANSACTIONS "
                          "where MON$TRANSACTION_ID = current_transaction), "
                          "max(TX), count(*), count(case when CRIADO = %2 then 1 end) from %1")
        .arg(tabela, QLatin1String(kCriacao));
}

Lido Le(const LeituraEmBloco::Linha& l)
{
    Lido r;
    r.oat = l.Nulo(0) ? 0 : l.Inteiro(0);
    // An empty table gives a null max(TX), so marco is -1 and PodeGuardar refuses; a null oat
    // likewise yields 0.
    r.marco = l.Nulo(1) ? -1 : l.Inteiro(1);
    // A mark of another creation date (or none): made before a restore.
    r.outraVida = l.Inteiro(2) > 0 && l.Inteiro(3) != l.Inteiro(2);
    return r;
}

void Recomeca(TLogon& logon, const QString& tabela, const QStringList& esvazia)
{
    // The update and the deletes share this guard: if any statement throws, the mark rolls back
    // with the emptied rows.
    Transacao t(logon);
    logon.Executa(QStringLiteral("update %1 set TX = current_transaction, VEZ = coalesce(VEZ, 0) + 1, CRIADO = %2")
                      .arg(tabela, QLatin1String(kCriacao)));
    for (const QString& sql : esvazia)
        logon.Executa(sql);
    t.Commit();
}

void Descarta(TLogon& logon, const QString& tabela, const char* gatilho)
{
    // The mark first: a start cut off between the two finds the trigger again.
    logon.Executa(QStringLiteral("update %1 set CRIADO = null").arg(tabela));
    logon.ExecutaDdl(QStringLiteral("DROP TRIGGER %1").arg(QLatin1String(gatilho)));
}

void Reserva(TLogon& logon, const QString& tabela)
{
    logon.Executa(QStringLiteral("update %1 set VEZ = coalesce(VEZ, 0) + 1").arg(tabela));
}

}  // namespace MarcoPacotes
