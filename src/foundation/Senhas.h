#pragma once
#include <QString>

#include <cstddef>
#include <utility>

// Users' passwords are kept only as salted slow hashes (Argon2id through
// libsodium) of the normalised text: the login compares names and passwords
// trimmed and upper-cased, so "senha " and "SENHA" are the same password.
namespace Senhas {

// Trimmed and upper-cased, as the login compares it.
QString Normaliza(const QString& senha);

// The stored form of a password ("$argon2id$..."). Throws std::runtime_error when
// the library cannot hash (out of memory).
QString Hash(const QString& senha);

// True when the stored value is a hash; otherwise it is an old clear password.
bool EhHash(const QString& armazenada);

// Whether the typed password matches the stored value (a hash, or an old clear
// password compared normalised).
bool Confere(const QString& armazenada, const QString& digitada);

// The cost a new hash is made with (operations, memory): the library's
// interactive cost, or its least while a CustoMinimoParaTestes lives. The
// waiters' passwords are hashed at the same cost.
std::pair<unsigned long long, size_t> Custo();

// Tests hash with the library's smallest cost, so that a suite of logins stays
// fast; the stored hashes still verify as usual.
class CustoMinimoParaTestes {
public:
    CustoMinimoParaTestes();
    ~CustoMinimoParaTestes();
    CustoMinimoParaTestes(const CustoMinimoParaTestes&) = delete;
    CustoMinimoParaTestes& operator=(const CustoMinimoParaTestes&) = delete;

private:
    bool previous_;
};

}  // namespace Senhas
