/*
 * Checks typed user names and passwords against KESTROM, loads the company header into the shared
 * values, writes audit rows and grants guarded operations. ConfereUsuarios and ConfereSupervisor
 * share one reader that differs only in row order and in whether the first match stops the search;
 * a matching clear password is rewritten as a hash on the way. Liberacao::Pede picks a case by the
 * rule, may show the supervisor dialog, which leaves its answer in AcessoLiberado and
 * MasterLiberado, and returns an object whose destructor puts the operator's own values back when
 * it asked for that. The move constructor hands that duty on, so the restore runs once.
 */
#include "foundation/Acesso.h"

#include "foundation/FormAcessos.h"
#include "foundation/Logon.h"
#include "foundation/PtBr.h"
#include "foundation/Senhas.h"
#include "foundation/Shared.h"
#include "foundation/SharedRoutines.h"
#include "platform/Modal.h"
#include "platform/Relogio.h"

#include <QDateTime>

namespace {

// `ordem` is appended to the SQL as raw text, so only the fixed orders of the two callers below
// reach it; `primeiro` ends the search at the first row whose password matches.
QList<Usuario> Confere(TLogon& logon, const QString& nome, const QString& senha, const QString& ordem, bool primeiro)
{
    // The same trimmed, upper-cased text is the query parameter and the value each row is compared
    // with again below.
    const QString alvo = nome.trimmed().toUpper();
    // KESTROM.NOME holds 15 characters: a longer name (upper case can grow, "ß" to
    // "SS") names nobody, and never reaches the database as an over-long value.
    if (alvo.size() > 15)
        return {};
    struct Linha {
        Usuario u;
        QString senha;
    };
    // Every row is read and the query finished before the loop below runs its password updates.
    QList<Linha> linhas;
    {
        QSqlQuery& q = logon.ExecutaSql(
            QStringLiteral("Pesquisa"),
            QStringLiteral("select ID, NOME, SENHA, MASTER, SISTEMA from KESTROM where upper(trim(NOME)) = ? order by ")
                + ordem,
            {alvo}, QStringLiteral("OPEN"));
        while (q.next()) {
            Linha l;
            l.u.id = q.value(0).toInt();
            l.u.nome = q.value(1).toString();
            l.senha = q.value(2).toString();
            l.u.master = q.value(3).toString();
            // A null SISTEMA counts as the empty rights word 0.
            l.u.sistema = q.value(4).isNull() ? 0 : q.value(4).toInt();
            linhas << l;
        }
        q.finish();
    }
    QList<Usuario> r;
    for (const Linha& l : linhas) {
        // The database may upper-case accented letters otherwise: the rule is Qt's.
        if (l.u.nome.trimmed().toUpper() != alvo || !Senhas::Confere(l.senha, senha))
            continue;
        // Only a clear password that has just matched is rewritten, hashed from the typed text.
        if (!Senhas::EhHash(l.senha))
            logon.Executa(QStringLiteral("update KESTROM set SENHA = ? where ID = ?"), {Senhas::Hash(senha), l.u.id});
        r << l.u;
        if (primeiro)
            break;
    }
    return r;
}

}  // namespace

QList<Usuario> ConfereUsuarios(TLogon& logon, const QString& nome, const QString& senha)
{
    return Confere(logon, nome, senha, QStringLiteral("ID"), false);
}

std::optional<Usuario> ConfereSupervisor(TLogon& logon, const QString& nome, const QString& senha)
{
    // A blank name is refused before any query runs.
    if (nome.trimmed().isEmpty())
        return std::nullopt;
    const QList<Usuario> r = Confere(logon, nome, senha, QStringLiteral("NOME, ID"), true);
    if (r.isEmpty())
        return std::nullopt;
    return r.first();
}

void CarregaEmpresa(TLogon& logon)
{
    // The pointers follow the order of the select list, so value i of the row lands in the shared
    // value at index i.
    QString* const valores[] = {&NomeEmpresa, &EnderecoEmpresa, &CidadeEmpresa, &EstadoEmpresa,
                                &CnpjEmpresa, &InscricaoEmpresa, &FaxEmpresa};
    // Cleared first, so that with no EMPRESA row the values are empty rather than left from an
    // earlier load.
    for (QString* v : valores)
        v->clear();
    QSqlQuery& q = logon.ExecutaSql(QStringLiteral("Pesquisa"),
                                    QStringLiteral("select EMPRESA, ENDERECO, CIDADE, ESTADO, CNPJ, IESTADUAL, FAX "
                                                   "from EMPRESA"),
                                    QStringLiteral("OPEN"));
    if (q.next())
        for (int i = 0; i < 7; ++i)
            *valores[i] = q.value(i).toString();
    q.finish();
}

QString HoraHistorico()
{
    const QDateTime agora = Relogio::Agora();
    return PtBr::FormatDate(agora.date()) + ' ' + agora.time().toString(QStringLiteral("HH:mm:ss"));
}

void GravaHistorico(TLogon& logon, const QString& operador, const QString& acao)
{
    logon.ExecutaSql(QStringLiteral("Atualiza"),
                     QStringLiteral("insert into HISTORICO (id,hora,operador,acao) values (GEN_ID(HISTORICO,1),?,?,?)"),
                     {HoraHistorico(), operador, acao}, QStringLiteral("EXEC"));
}

// ---------------------------------------------------------------- Liberacao

void PerguntaSupervisor(QWidget* parent)
{
    TFormAcessos f(parent);
    Modal::Run(f);
}

void RestauraAcessoOperador()
{
    AcessoLiberado = AcessoOperador;
    MasterLiberado = OperadorMaster;
}

Liberacao Liberacao::Pede(Regra regra, int bit, QWidget* parent)
{
    const auto temBit = [bit](int palavra) { return TemAcesso(palavra, bit) == QLatin1String("S"); };
    switch (regra) {
    case Regra::Aberta:
        return Liberacao(true, false);
    case Regra::MasterUsuario:
        return Liberacao(OperadorMaster == QLatin1String("S"), false);
    case Regra::BitAtual:
        return Liberacao(temBit(AcessoLiberado), false);
    // The dialog's answer is dropped at once by the restore, and the grant then falls through to
    // the operator's own bit.
    case Regra::SupervisorEBitProprio:
        PerguntaSupervisor(parent);
        RestauraAcessoOperador();
        [[fallthrough]];
    case Regra::BitProprio:
        // The own bit grants without a dialog and with nothing to restore.
        if (temBit(AcessoOperador))
            return Liberacao(true, false);
        [[fallthrough]];
    case Regra::BitSupervisor:
        // Zeroed before the dialog, so a dialog that sets nothing grants no bit; `true` below
        // makes the destructor give the operator's values back.
        AcessoLiberado = 0;
        PerguntaSupervisor(parent);
        return Liberacao(temBit(AcessoLiberado), true);
    case Regra::MasterSupervisor:
        // Reset to "N" before the dialog for the same reason: only a master supervisor confirmed
        // there turns it to "S".
        MasterLiberado = QStringLiteral("N");
        AcessoLiberado = 0;
        PerguntaSupervisor(parent);
        return Liberacao(MasterLiberado == QLatin1String("S"), true);
    }
    // Reached only by a Regra value outside the enumerators.
    return Liberacao(false, false);
}

Liberacao::Liberacao(Liberacao&& other) noexcept : concedida_(other.concedida_), restaura_(other.restaura_)
{
    // The moved-from object no longer restores, so only the last owner restores, once.
    other.restaura_ = false;
}

Liberacao::~Liberacao()
{
    if (restaura_)
        RestauraAcessoOperador();
}
