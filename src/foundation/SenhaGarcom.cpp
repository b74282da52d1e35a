/*
 * Hashes and checks waiter passwords with libsodium's Argon2 text form. Inicia starts the library
 * once, and a failed start makes hashing answer empty and checking answer false instead of
 * throwing. The cost comes from Senhas::Custo, so a test's CustoMinimoParaTestes lowers these
 * hashes too. Callers pass text already put through NormalizaSenhaGarcom; nothing here normalises
 * it again.
 */
#include "foundation/SenhaGarcom.h"

#include "foundation/Senhas.h"

#include <sodium.h>

#include <cstring>
#include <mutex>

namespace {
bool Inicia()
{
    static std::once_flag once;
    static bool ok = false;
    // call_once runs sodium_init once even when threads arrive together; ok keeps that first
    // answer for every later call.
    std::call_once(once, [] { ok = sodium_init() >= 0; });
    return ok;
}
}  // namespace

QString NormalizaSenhaGarcom(const QString& typed) { return typed.trimmed().toUpper(); }

QString HashSenhaGarcom(const QString& normalizada)
{
    if (!Inicia())
        return {};
    const QByteArray pw = normalizada.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    const auto [ops, mem] = Senhas::Custo();
    if (crypto_pwhash_str(out, pw.constData(), quint64(pw.size()), ops, mem) != 0)
        return {};
    return QString::fromLatin1(out);
}

bool ConfereSenhaGarcom(const QString& normalizada, const QString& hash)
{
    if (!Inicia() || !EhHashSenhaGarcom(hash))
        return false;
    const QByteArray h = hash.trimmed().toLatin1();
    // A text that fills the whole buffer would leave no room for the terminating NUL that the
    // verify call reads up to.
    if (h.size() >= crypto_pwhash_STRBYTES)
        return false;
    // Zero-filled, so the byte after the copied hash is the terminator.
    char str[crypto_pwhash_STRBYTES] = {};
    memcpy(str, h.constData(), size_t(h.size()));
    const QByteArray pw = normalizada.toUtf8();
    return crypto_pwhash_str_verify(str, pw.constData(), quint64(pw.size())) == 0;
}

bool EhHashSenhaGarcom(const QString& stored)
{
    return stored.trimmed().startsWith(QLatin1String("$argon2"));
}
