#pragma once
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QSqlQuery;
class TLogon;

// A record loaded into a window and changed by another terminal before the window
// saves it is never written over in silence: the save reads the row again, under
// a lock, inside its own transaction, and refuses naming what changed. What was
// typed stays on screen; loading the record again shows the other terminal's values.
namespace AlteradoEmOutroTerminal {

// Column -> its value as text, in the form the window kept when it loaded the row.
using Textos = QMap<QString, QString>;

// How a table's row is read again.
struct Linha {
    QString tabela;
    QString colunas;                                  // the select list
    std::function<Textos(const QSqlQuery&)> textos;  // the row read, in the window's form
    std::function<QString(const QString&)> legenda;   // a column's caption on screen
    // Whether a column's text as loaded and as stored now mean the same (an empty
    // flag and its "N"); unset: only equal texts do.
    std::function<bool(const QString& coluna, const QString& lido, const QString& agora)> mesmo = {};
};

// Inside the caller's transaction: reads the row with that ID "with lock", so another
// terminal saving it now waits for this transaction, and one that saved it since this
// transaction began makes the read throw the update conflict (the caller tries again
// in a new transaction, which sees that save). nullopt: the row is gone. Otherwise
// the refusal naming the columns of `lidos` whose stored value is no longer the one
// loaded (columns not in `lidos` are not compared), empty when none changed.
// `atuais`, when given, receives the row as read. Throws SqlError.
std::optional<QString> Confere(TLogon& logon, const Linha& linha, qint64 id, const Textos& lidos,
                               Textos* atuais = nullptr);

// The same for a table of one row without an ID (the company's): its first row.
std::optional<QString> ConfereUnica(TLogon& logon, const Linha& linha, const Textos& lidos);

// The refusal naming the captions of the changed fields.
QString Recusa(const QStringList& legendas);
// The refusal of a deletion that met another terminal's save of the same row.
QString RecusaExclusao();

}  // namespace AlteradoEmOutroTerminal
