#include "foundation/AlteradoEmOutroTerminal.h"

#include "foundation/Logon.h"

#include <QSqlError>
#include <QSqlQuery>

namespace AlteradoEmOutroTerminal {

QString Recusa(const QStringList& legendas)
{
    return QStringLiteral("  Este registro foi alterado em outro terminal (%1). Nada foi gravado; o que foi digitado "
                          "continua na tela. Abra o registro de novo para ver a alteração  ")
        .arg(legendas.join(QStringLiteral(", ")));
}

QString RecusaExclusao()
{
    return QStringLiteral("  Este registro foi alterado em outro terminal. Nada foi excluído. Abra o registro de novo "
                          "para ver a alteração  ");
}

namespace {

std::optional<QString> ConfereOnde(TLogon& logon, const Linha& linha, const QString& onde, const QVariantList& valores,
                                   const Textos& lidos, Textos* atuais)
{
    const QString sql = QStringLiteral("select %1 from %2 %3 with lock").arg(linha.colunas, linha.tabela, onde);
    // A statement of its own: the caller's shared queries may be in use.
    QSqlQuery q = logon.Avulsa(sql, valores);
    if (!q.next()) {
        // The lock is taken as the row is fetched: a conflict shows here, not in exec.
        if (q.lastError().isValid())
            throw SqlError(q.lastError().text(), sql);
        return std::nullopt;
    }
    const Textos agora = linha.textos(q);
    if (atuais)
        *atuais = agora;
    QStringList mudaram;
    for (auto it = lidos.cbegin(); it != lidos.cend(); ++it) {
        const QString& lido = it.value();
        const QString atual = agora.value(it.key());
        if (linha.mesmo ? !linha.mesmo(it.key(), lido, atual) : atual != lido)
            mudaram << linha.legenda(it.key());
    }
    return mudaram.isEmpty() ? QString() : Recusa(mudaram);
}

}  // namespace

std::optional<QString> Confere(TLogon& logon, const Linha& linha, qint64 id, const Textos& lidos, Textos* atuais)
{
    return ConfereOnde(logon, linha, QStringLiteral("where ID = ?"), {id}, lidos, atuais);
}

std::optional<QString> ConfereUnica(TLogon& logon, const Linha& linha, const Textos& lidos)
{
    // The same first row the one-row update writes ("rows 1").
    return ConfereOnde(logon, linha, QStringLiteral("rows 1"), {}, lidos, nullptr);
}

}  // namespace AlteradoEmOutroTerminal
