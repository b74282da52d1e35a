/*
 * Numbers product codes with a flat table that uses open addressing and linear probing, keyed on
 * the code without its trailing spaces; codes longer than kLargura go to a list searched in order.
 * The constructor fills the table, porNumero_ (each number's slot, by number) and numeros_ in one
 * pass. Numero then reads them, trying porNumero_ at the number after ultimo_ before it probes.
 */
#include "foundation/CodigosNumerados.h"

#include <algorithm>
#include <cstring>

namespace {

// Only spaces are cut, and only at the end: "AB  " becomes "AB", but " AB" stays as it is.
QStringView SemBrancosAoFim(QStringView c)
{
    qsizetype n = c.size();
    while (n > 0 && c[n - 1] == u' ')
        --n;
    return c.first(n);
}

}  // namespace

size_t CodigosNumerados::Espalha(QStringView c)
{
    // Seeded with the length; the last step folds the high bits down, since the mask keeps only
    // the low ones.
    quint64 h = quint64(c.size());
    for (const QChar x : c)
        h = (h ^ x.unicode()) * 0x9E3779B97F4A7C15ull;
    return size_t(h ^ (h >> 29));
}

CodigosNumerados::CodigosNumerados(const QList<QString>& codigos)
{
    // A power of two at least twice the count, never below 16: 20 codes give 64 slots, so the
    // table stays at most half full and every probe reaches an empty slot.
    size_t tamanho = 16;
    while (tamanho < size_t(codigos.size()) * 2)
        tamanho *= 2;
    casas_.resize(tamanho);
    mascara_ = tamanho - 1;
    numeros_.reserve(size_t(codigos.size()));
    porNumero_.reserve(size_t(codigos.size()));
    for (const QString& codigo : codigos) {
        const QStringView c = SemBrancosAoFim(codigo);
        if (c.size() > kLargura) {
            auto l = std::find_if(longos_.cbegin(), longos_.cend(), [&](const auto& x) { return x.first == c; });
            if (l == longos_.cend()) {
                longos_.emplace_back(c.toString(), quantos_);
                // An empty slot keeps porNumero_ indexed by number; its size of -1 never matches a
                // lookup.
                porNumero_.emplace_back();
                numeros_.push_back(quantos_++);
            } else {
                numeros_.push_back(l->second);
            }
            continue;
        }
        size_t i = Espalha(c) & mascara_;
        for (;; i = (i + 1) & mascara_) {
            Casa& k = casas_[i];
            if (k.tamanho < 0) {
                k.tamanho = qint16(c.size());
                std::memcpy(k.letras, c.utf16(), size_t(c.size()) * sizeof(char16_t));
                k.numero = qint32(quantos_);
                porNumero_.push_back(k);
                numeros_.push_back(quantos_++);
                break;
            }
            if (k.tamanho == c.size() && std::memcmp(k.letras, c.utf16(), size_t(c.size()) * sizeof(char16_t)) == 0) {
                numeros_.push_back(k.numero);
                break;
            }
        }
    }
}

qsizetype CodigosNumerados::Numero(QStringView codigo) const
{
    const QStringView c = SemBrancosAoFim(codigo);
    auto igual = [&](const Casa& k) {
        return k.tamanho == c.size() && std::memcmp(k.letras, c.utf16(), size_t(c.size()) * sizeof(char16_t)) == 0;
    };
    if (c.size() > kLargura) {
        auto l = std::find_if(longos_.cbegin(), longos_.cend(), [&](const auto& x) { return x.first == c; });
        return l == longos_.cend() ? -1 : l->second;
    }
    // The code after the last one found: a read in code order finds it there.
    const qsizetype seguinte = ultimo_ + 1;
    if (seguinte < quantos_ && igual(porNumero_[size_t(seguinte)]))
        return ultimo_ = seguinte;
    for (size_t i = Espalha(c) & mascara_;; i = (i + 1) & mascara_) {
        const Casa& k = casas_[i];
        if (k.tamanho < 0)
            return -1;
        if (igual(k))
            return ultimo_ = k.numero;
    }
}
