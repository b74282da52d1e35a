/*
 * Keeps the KESTROM users table: it reads it, and it runs three writes, each in one transaction.
 * Each write checks its rule inside that transaction and answers a message, without committing,
 * when the rule fails. Names are compared trimmed and upper-cased on both sides, so " ana" and
 * "ANA " collide. The last-master rule is counted over the rows in the same transaction as the
 * write it guards.
 */
#include "foundation/Usuarios.h"

#include "foundation/AlteradoEmOutroTerminal.h"
#include "foundation/Logon.h"
#include "foundation/Senhas.h"

namespace Usuarios {

namespace {

const QString kNomeVazio = QStringLiteral("Informe o nome do usuário.");

// The one name key, used both to store and to compare: "  maria " becomes "MARIA".
QString Normaliza(const QString& nome) { return nome.trimmed().toUpper(); }

// True when a row other than `id` already holds the name after the same trim and upper-case,
// applied on the database side; id 0 compares against every row with a non-zero ID.
bool NomeRepetido(TLogon& logon, const QString& nome, int id)
{
    return logon.Valor(QStringLiteral("select count(*) from KESTROM where upper(trim(NOME)) = ? and ID <> ?"),
                       {nome, id})
               .toInt()
        > 0;
}

// True only when user `id` is itself a master and no other row is; a missing ID reads as null, its
// text is empty, and the answer is false.
bool UnicoMaster(TLogon& logon, int id)
{
    const QVariant m = logon.Valor(QStringLiteral("select upper(trim(MASTER)) from KESTROM where ID = ?"), {id});
    if (m.toString() != QLatin1String("S"))
        return false;
    return logon.Valor(QStringLiteral("select count(*) from KESTROM where upper(trim(MASTER)) = 'S' and ID <> ?"), {id})
               .toInt()
        == 0;
}

// Prefixes the database's own text with what was being done.
QString Falha(const SqlError& e) { return QStringLiteral("Erro ao gravar o usuário:\n") + e.Text(); }

}  // namespace

bool Existe(TLogon& logon)
{
    // One row settles it: the first ID found, or null when the table is empty.
    return !logon.Valor(QStringLiteral("select first 1 ID from KESTROM")).isNull();
}

QList<Usuario> Le(TLogon& logon)
{
    QList<Usuario> r;
    QSqlQuery& q = logon.ExecutaSql(QStringLiteral("Pesquisa"),
                                    QStringLiteral("select ID, NOME, MASTER, SISTEMA from KESTROM order by NOME, ID"),
                                    QStringLiteral("OPEN"));
    while (q.next()) {
        Usuario u;
        u.id = q.value(0).toInt();
        u.nome = q.value(1).toString();
        u.master = q.value(2).toString();
        // A null rights word reads as 0.
        u.sistema = q.value(3).isNull() ? 0 : q.value(3).toInt();
        r << u;
    }
    // Releases the result set once every row is read.
    q.finish();
    return r;
}

QString Grava(TLogon& logon, const Usuario& usuario, const QString& senha)
{
    const QString nome = Normaliza(usuario.nome);
    // Only the first letter of the trimmed, upper-cased flag is kept: " sim" becomes "S", and an
    // empty flag stays empty.
    const QString master = usuario.master.trimmed().toUpper().left(1);
    // An edit never checks the name, since only the insert writes it.
    if (usuario.id == 0 && nome.isEmpty())
        return kNomeVazio;
    try {
        Transacao tr(logon);
        // The early returns below happen before the Commit, so each check and its write belong to
        // the same transaction.
        if (usuario.id == 0) {
            if (NomeRepetido(logon, nome, 0))
                return QStringLiteral("Já existe um usuário com o nome %1.").arg(nome);
            logon.Executa(QStringLiteral("insert into KESTROM (NOME, SENHA, MASTER, SISTEMA) values (?, ?, ?, ?)"),
                          {nome, Senhas::Hash(senha), master, usuario.sistema});
        } else {
            // Only a demotion is checked, since keeping or granting "S" cannot remove the last
            // master.
            if (master != QLatin1String("S") && UnicoMaster(logon, usuario.id))
                return QStringLiteral("Não é possível retirar o último usuário master.");
            int n;
            // A blank or all-space password keeps the stored hash by leaving SENHA out of the
            // update.
            if (senha.trimmed().isEmpty())
                n = logon.Executa(QStringLiteral("update KESTROM set MASTER = ?, SISTEMA = ? where ID = ?"),
                                  {master, usuario.sistema, usuario.id});
            else
                n = logon.Executa(QStringLiteral("update KESTROM set MASTER = ?, SISTEMA = ?, SENHA = ? where ID = ?"),
                                  {master, usuario.sistema, Senhas::Hash(senha), usuario.id});
            // No row updated means the ID no longer exists when this save runs.
            if (n == 0)
                return QStringLiteral("O usuário não existe mais.");
        }
        tr.Commit();
    } catch (const SqlError& e) {
        return Falha(e);
    }
    return {};
}

QString Exclui(TLogon& logon, int id)
{
    try {
        Transacao tr(logon);
        // The master check runs in the same transaction as the delete it guards.
        if (UnicoMaster(logon, id))
            return QStringLiteral("Não é possível excluir o último usuário master.");
        logon.Executa(QStringLiteral("delete from KESTROM where ID = ?"), {id});
        tr.Commit();
    } catch (const SqlError& e) {
        // Another terminal saving this user at the same moment: nothing is deleted.
        if (e.IsConflict())
            return AlteradoEmOutroTerminal::RecusaExclusao();
        return QStringLiteral("Erro ao excluir o usuário:\n") + e.Text();
    }
    return {};
}

QString CriaPrimeiroMaster(TLogon& logon, const QString& nome, const QString& senha)
{
    const QString n = Normaliza(nome);
    if (n.isEmpty())
        return kNomeVazio;
    // Emptiness is judged after Senhas::Normaliza, so a password that normalises to nothing is
    // refused.
    if (Senhas::Normaliza(senha).isEmpty())
        return QStringLiteral("Informe a senha do usuário.");
    try {
        Transacao tr(logon);
        // Checked inside the transaction, so a user created in the meantime makes this call refuse
        // instead of adding a second first master.
        if (Existe(logon))
            return QStringLiteral("Já existe usuário cadastrado. Entre com ele.");
        logon.Executa(QStringLiteral("insert into KESTROM (NOME, SENHA, MASTER, SISTEMA) values (?, ?, 'S', ?)"),
                      {n, Senhas::Hash(senha), kPalavraPrimeiroMaster});
        tr.Commit();
    } catch (const SqlError& e) {
        return Falha(e);
    }
    return {};
}

}  // namespace Usuarios
