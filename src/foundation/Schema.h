#pragma once
#include <QString>
#include <QStringList>

class TLogon;

// Brings a database up to date at every start: creates missing tables first, then
// widens, adds columns, generators, identity triggers and indexes, each step on its
// own, and fills the one-row tables. Changes nothing on a complete database, and two
// terminals starting together both succeed. Answers the steps that failed.
QStringList AtualizaBanco(TLogon& logon);

// A new database: the same steps on an empty file.
inline QStringList CriaEsquema(TLogon& logon) { return AtualizaBanco(logon); }

namespace Schema {
// Every table the system uses (for tests and the clean-up windows).
QStringList Tabelas();
// Changes whenever the tables, indexes or generators above change (test templates).
QString Assinatura();
// Columns of a table, in order, as "NAME TYPE".
QStringList Colunas(const QString& tabela);
}  // namespace Schema
