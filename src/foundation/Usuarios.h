#pragma once
#include "foundation/Acesso.h"

#include <QList>
#include <QString>

class TLogon;

// The users table as the users window and the first start maintain it. The
// writes answer an empty text when done, or the message to show (nothing was
// written then).
namespace Usuarios {

// Every rights bit but "sales screen only": the first master user's word.
constexpr int kPalavraPrimeiroMaster = 8191 - 256;

// Whether the table holds any user. Throws SqlError.
bool Existe(TLogon& logon);
// All users ordered by name (without passwords). Throws SqlError.
QList<Usuario> Le(TLogon& logon);

// Saves a user; id 0 adds a new one. The name is stored trimmed and upper-cased and
// only for a new user; a blank password leaves the stored one. Refuses an empty or
// repeated name and taking the master flag from the last master user.
QString Grava(TLogon& logon, const Usuario& usuario, const QString& senha);
// Deletes a user by ID; refuses the last master user.
QString Exclui(TLogon& logon, int id);
// The first master user of a new database; refused when a user exists meanwhile.
QString CriaPrimeiroMaster(TLogon& logon, const QString& nome, const QString& senha);

}  // namespace Usuarios
