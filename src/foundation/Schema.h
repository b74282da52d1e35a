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
// Creates a new local database file with its whole schema and the engine's sweep
// off, with synchronous writes on when `escritaSincrona`. Built under another name
// and moved into place only when whole, so that a start killed half-way leaves no
// file a later start would take as finished (what such a start left under the
// other name is made again). False, with the reason in *erro, when not made.
bool CriaArquivo(const QString& arquivo, const QString& user, const QString& password, bool escritaSincrona,
                 QString* erro = nullptr);
}  // namespace Schema
