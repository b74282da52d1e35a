/*
 * Checks a master user's name and password, lists one product's stock card rows for a period, and
 * edits or deletes one of those rows. Altera and Exclui each open a Transacao, run one statement,
 * write a LOG entry through GravaLog only when that statement touched exactly one row, and call
 * Commit last, so every early return skips the commit. Altera guards its update by comparing each
 * changed column with the value that was read. Exclui matches the ID alone.
 */
#include "stock_reports/Correcao.h"

#include "closing/ComandaOps.h"
#include "foundation/Acesso.h"
#include "foundation/Logon.h"
#include "foundation/PtBr.h"
#include "foundation/ValoresDigitados.h"

namespace Correcao {

namespace {

// Returned by Altera and Exclui when their statement matched no row.
const QString kOutroTerminal = QStringLiteral("  Lançamento alterado ou excluido por outro terminal, nada foi gravado  ");
// Limit on the history text, counted after control codes are dropped.
constexpr int kHistorico = 120;

// An empty optional becomes a null QVariant that still carries the date type, so the bound
// parameter stays a date.
QVariant DataOuNula(const std::optional<QDate>& d) { return d ? QVariant(*d) : QVariant(QMetaType::fromType<QDate>()); }

QString Descreve(const Lancamento& l)
{
    // Gives text of the form "ESTFIC <id> <code> E<entry> S<exit>", which opens the LOG text of
    // both corrections.
    return QStringLiteral("ESTFIC %1 %2 E%3 S%4").arg(l.id).arg(l.codigo, l.entrada.FormatTrim(), l.saida.FormatTrim());
}

}  // namespace

bool Autoriza(TLogon& logon, const QString& nome, const QString& senha)
{
    // A blank name is refused before the users are looked up.
    if (nome.trimmed().isEmpty())
        return false;
    // Any returned user whose master flag is "S" is enough.
    for (const Usuario& u : ConfereUsuarios(logon, nome, senha))
        if (u.master == QLatin1String("S"))
            return true;
    return false;
}

QList<Lancamento> Lancamentos(TLogon& logon, const QString& codigo, const QDate& de, const QDate& ate)
{
    // Both dates are inclusive. Rows come by date, then by ID within a day.
    QSqlQuery& q = logon.ExecutaSql(QStringLiteral("EstFic"),
                                    QStringLiteral("select ID, CODIGO, DATA, CCUSTO, HISTORICO, ENTRADA, SAIDA from ESTFIC "
                                                   "where CODIGO = ? and DATA >= ? and DATA <= ? order by DATA, ID"),
                                    {codigo, de, ate}, QStringLiteral("open"));
    QList<Lancamento> r;
    while (q.next()) {
        Lancamento l;
        l.id = q.value(0).toLongLong();
        l.codigo = q.value(1).toString();
        // A NULL date leaves data empty, and Altera then compares it and binds it as a null date.
        if (!q.value(2).isNull())
            l.data = q.value(2).toDate();
        // Kept as the raw value. Altera never writes it.
        l.ccusto = q.value(3);
        l.historico = q.value(4).toString();
        l.entrada = Decimal::FromVariant(q.value(5));
        l.saida = Decimal::FromVariant(q.value(6));
        r << l;
    }
    return r;
}

QString Altera(TLogon& logon, const Lancamento& lido, Lancamento novo, const QString& operador)
{
    // Cleaning comes before the length check, so dropped control codes do not count toward the
    // limit.
    novo.historico = ValoresDigitados::SemControles(novo.historico);
    if (novo.historico.size() > kHistorico)
        return QStringLiteral("  Historico com mais de %1 caracteres  ").arg(kHistorico);
    QStringList sets, confere;
    QVariantList valores, antigos;
    // Only changed columns enter the SET and WHERE lists. Each one adds one value to valores and
    // the read value twice to antigos, so the placeholders line up as SET values, then the ID,
    // then two per checked column.
    auto coluna = [&](const char* nome, const QVariant& antes, const QVariant& depois, bool mudou) {
        if (!mudou)
            return;
        sets << QStringLiteral("%1 = ?").arg(QLatin1String(nome));
        valores << depois;
        // An empty column read as 0 or "" still matches what was read.
        confere << QStringLiteral("coalesce(%1, ?) = ?").arg(QLatin1String(nome));
        antigos << antes << antes;
    };
    // For example, with only the history changed, the statement is "update ESTFIC set HISTORICO =
    // ? where ID = ? and coalesce(HISTORICO, ?) = ?" with the new text, the ID and the old text
    // twice.
    coluna("DATA", DataOuNula(lido.data), DataOuNula(novo.data), lido.data != novo.data);
    coluna("HISTORICO", lido.historico, novo.historico, lido.historico != novo.historico);
    coluna("ENTRADA", QVariant::fromValue(lido.entrada), QVariant::fromValue(novo.entrada), lido.entrada != novo.entrada);
    coluna("SAIDA", QVariant::fromValue(lido.saida), QVariant::fromValue(novo.saida), lido.saida != novo.saida);
    // Nothing differs: success, with no transaction, statement or log.
    if (sets.isEmpty())
        return {};
    Transacao t(logon);
    const int n = logon.Executa(QStringLiteral("update ESTFIC set ") + sets.join(QStringLiteral(", "))
                                    + QStringLiteral(" where ID = ? and ") + confere.join(QStringLiteral(" and ")),
                                valores + QVariantList{lido.id} + antigos);
    // Zero rows means the row is gone, or a checked column no longer holds what Lancamentos read.
    if (n != 1)
        return kOutroTerminal;
    // No cancellation: the trace names no cash period.
    GravaLog(logon, operador, QStringLiteral("Altera Lancamento"),
             Descreve(lido) + QStringLiteral(" -> E") + novo.entrada.FormatTrim() + QStringLiteral(" S")
                 + novo.saida.FormatTrim(),
             false);
    t.Commit();
    return {};
}

QString Exclui(TLogon& logon, const Lancamento& lido, const QString& operador)
{
    // Only the ID is checked, so a row edited elsewhere is still deleted. Only a vanished row
    // gives kOutroTerminal.
    Transacao t(logon);
    if (logon.Executa(QStringLiteral("delete from ESTFIC where ID = ?"), {lido.id}) != 1)
        return kOutroTerminal;
    // The log row is written in the same transaction as the delete and committed with it.
    GravaLog(logon, operador, QStringLiteral("Exclui Lancamento"), Descreve(lido), false);
    t.Commit();
    return {};
}

}  // namespace Correcao
