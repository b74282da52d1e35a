/*
 * Hashes user passwords with libsodium and checks a typed password against either a stored hash or
 * an old clear password. Unlike the waiter helpers, a library failure throws here. Hash and
 * Confere normalise the text themselves, so callers pass it as typed. Custo reads the process-wide
 * g_custoMinimo at each call, and a CustoMinimoParaTestes guard switches that flag on only for its
 * own lifetime.
 */
#include "foundation/Senhas.h"

#include <sodium.h>

#include <stdexcept>

namespace Senhas {

namespace {
// Read at every hash, user and waiter alike, so it takes effect without restarting the library.
bool g_custoMinimo = false;

void Inicia()
{
    // A static local is set up once, thread-safely, so sodium_init runs only on the first call; if
    // that start failed, every later call throws again.
    static const bool ok = sodium_init() >= 0;
    if (!ok)
        throw std::runtime_error("libsodium could not start");
}
}  // namespace

std::pair<unsigned long long, size_t> Custo()
{
    if (g_custoMinimo)
        return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
    return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}

QString Normaliza(const QString& senha) { return senha.trimmed().toUpper(); }

QString Hash(const QString& senha)
{
    Inicia();
    const QByteArray texto = Normaliza(senha).toUtf8();
    char out[crypto_pwhash_STRBYTES];
    const auto [ops, mem] = Custo();
    if (crypto_pwhash_str(out, texto.constData(), static_cast<unsigned long long>(texto.size()), ops, mem) != 0)
        throw std::runtime_error("password hashing failed");
    return QString::fromLatin1(out);
}

bool EhHash(const QString& armazenada) { return armazenada.startsWith(QLatin1String("$argon2")); }

bool Confere(const QString& armazenada, const QString& digitada)
{
    // An old clear password: both sides are trimmed and upper-cased, so a stored "senha " matches
    // a typed "SENHA".
    if (!EhHash(armazenada))
        return Normaliza(armazenada) == Normaliza(digitada);
    Inicia();
    // The byte array ends in a NUL, which the verify call needs.
    const QByteArray hash = armazenada.toLatin1();
    const QByteArray texto = Normaliza(digitada).toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), texto.constData(),
                                    static_cast<unsigned long long>(texto.size()))
        == 0;
}

// The previous value is kept and put back, so nested guards restore the flag in reverse order.
CustoMinimoParaTestes::CustoMinimoParaTestes() : previous_(g_custoMinimo) { g_custoMinimo = true; }
CustoMinimoParaTestes::~CustoMinimoParaTestes() { g_custoMinimo = previous_; }

}  // namespace Senhas
