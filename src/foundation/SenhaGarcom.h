#pragma once
#include <QString>

// Waiter passwords (VENDEDOR.CEP) are kept only as salted libsodium hashes. Both
// the staff register and the waiter dialog pass the password through
// NormalizaSenhaGarcom first, so that they agree on what was typed.

// Leading and trailing blanks removed, upper case (the register upper-cases).
QString NormalizaSenhaGarcom(const QString& typed);

// A salted hash of the normalised password, in libsodium's text form
// ("$argon2id$..."); empty when the library fails (out of memory).
QString HashSenhaGarcom(const QString& normalizada);

// True when the normalised password matches a hash made by HashSenhaGarcom.
bool ConfereSenhaGarcom(const QString& normalizada, const QString& hash);

// True when a stored value is such a hash rather than an older clear password.
bool EhHashSenhaGarcom(const QString& stored);
