#pragma once
#include "foundation/Logon.h"

#include <QSqlError>
#include <QSqlQuery>
#include <functional>

// Runs a select on the shared query `nome` and hands each row to `linha`, columns
// in the order selected; a failure while reading is thrown, not taken as the end.
inline void Percorre(TLogon& l, const QString& nome, const QString& sql, const QVariantList& valores,
                     const std::function<void(const QSqlQuery&)>& linha)
{
    QSqlQuery& q = l.ExecutaSql(nome, sql, valores, QStringLiteral("OPEN"));
    while (q.next())
        linha(q);
    if (q.lastError().isValid())
        throw SqlError(q.lastError().text(), sql);
    q.finish();
}
