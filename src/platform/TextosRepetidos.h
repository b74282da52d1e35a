#pragma once
#include <QByteArrayView>
#include <cstring>
#include <string_view>
#include <vector>

// The texts of a long read that repeat from row to row (a stock card's codes and
// histories), each kept once: a row holds a small number instead of its own copy,
// and a text becomes a QString once, however many rows carry it. A year of rows
// asks for a number a million times, so the table is one flat array (one probe is
// one cache line) and the texts sit together in one buffer.
class TextosRepetidos {
public:
    // The number of these bytes: the same bytes always get the same number, the
    // first text 0, the next new one 1, and so on.
    quint32 Numero(QByteArrayView bytes)
    {
        if (2 * (textos_.size() + 1) > slots_.size())
            Cresce();
        Slot k{};
        Slot& s = slots_[Acha(bytes, k)];
        if (s.numero == kNenhum)
            Guarda(s, k, bytes.data());
        return s.numero;
    }
    // A text of up to 16 bytes kept by a row as its short key: the bytes in two
    // words, zero past the text (Curto fills them). A long run of lookups then
    // hashes and compares words, with no copy of the bytes to build the key from.
    static void Curto(QByteArrayView bytes, quint64 (&palavras)[2])
    {
        palavras[0] = palavras[1] = 0;
        std::memcpy(palavras, bytes.data(), size_t(bytes.size()));
    }
    // Numero of a short key: the same number as Numero of its bytes.
    quint32 Numero(const quint64 (&palavras)[2], quint32 tamanho)
    {
        if (2 * (textos_.size() + 1) > slots_.size())
            Cresce();
        Slot k{};
        k.inicio[0] = palavras[0];
        k.inicio[1] = palavras[1];
        k.tamanho = tamanho;
        for (size_t i = HashCurto(palavras, tamanho) & (slots_.size() - 1);; i = (i + 1) & (slots_.size() - 1)) {
            Slot& s = slots_[i];
            if (s.numero == kNenhum) {
                Guarda(s, k, reinterpret_cast<const char*>(palavras));
                return s.numero;
            }
            if (s.tamanho == tamanho && s.inicio[0] == palavras[0] && s.inicio[1] == palavras[1])
                return s.numero;
        }
    }
    // Brings the slot of these bytes into the cache ahead of their Numero: a long
    // run of lookups then waits for memory once for several of them.
    void Antecipa(QByteArrayView bytes) const
    {
        if (!slots_.empty())
            __builtin_prefetch(&slots_[Hash(bytes.data(), size_t(bytes.size())) & (slots_.size() - 1)]);
    }
    void Antecipa(const quint64 (&palavras)[2], quint32 tamanho) const
    {
        if (!slots_.empty())
            __builtin_prefetch(&slots_[HashCurto(palavras, tamanho) & (slots_.size() - 1)]);
    }
    // faz(i, Numero(texto(i))) for i from 0 to n - 1, each text's slot fetched a
    // few texts ahead of its Numero: a table too large for the cache then waits
    // for memory once for several texts.
    template <class Texto, class Faz>
    void NumeraEmSequencia(size_t n, const Texto& texto, const Faz& faz)
    {
        constexpr size_t kAdiante = 8;
        for (size_t i = 0; i < n; ++i) {
            if (i + kAdiante < n)
                Antecipa(texto(i + kAdiante));
            faz(i, Numero(texto(i)));
        }
    }
    // The number of these bytes, or kNenhum when they have none.
    static constexpr quint32 kNenhum = 0xFFFFFFFFu;
    quint32 Procura(QByteArrayView bytes) const
    {
        Slot k{};
        return slots_.empty() ? kNenhum : slots_[Acha(bytes, k)].numero;
    }
    // Valid until the next new text.
    std::string_view Bytes(quint32 numero) const
    {
        const Texto& t = textos_[numero];
        return std::string_view(bytes_.data() + t.inicio, t.tamanho);
    }
    qsizetype size() const { return qsizetype(textos_.size()); }
    // Room for `textos` texts, so that numbering as many grows nothing.
    void Reserva(qsizetype textos)
    {
        size_t n = 1024;
        while (n < 2 * (size_t(textos) + 1))
            n *= 2;
        if (slots_.size() < n)
            Redimensiona(n);
        textos_.reserve(size_t(textos));
    }

private:
    struct Slot {
        quint64 inicio[2];
        quint32 tamanho;
        quint32 numero = kNenhum;
    };

    // The slot of these bytes, or the empty one where they would go (k: their key). The first 16
    // bytes and the length sit in the slot: a code is found in one probe without
    // reading the texts; a longer text compares the rest.
    size_t Acha(QByteArrayView bytes, Slot& k) const
    {
        const char* p = bytes.data();
        const size_t n = size_t(bytes.size());
        if (n > 0)
            std::memcpy(k.inicio, p, n < 16 ? n : 16);
        k.tamanho = quint32(n);
        for (size_t i = Hash(p, n) & (slots_.size() - 1);; i = (i + 1) & (slots_.size() - 1)) {
            const Slot& s = slots_[i];
            if (s.numero == kNenhum)
                return i;
            if (s.tamanho == k.tamanho && s.inicio[0] == k.inicio[0] && s.inicio[1] == k.inicio[1]
                && (n <= 16 || std::memcmp(bytes_.data() + textos_[s.numero].inicio + 16, p + 16, n - 16) == 0))
                return i;
        }
    }
    struct Texto {
        size_t inicio, tamanho;
    };

    // Eight bytes at a time, each mixed by a multiply; enough for codes and histories.
    static quint64 Hash(const char* p, size_t n)
    {
        constexpr quint64 k = 0x9E3779B97F4A7C15ull;
        quint64 h = n * k;
        for (; n >= 8; p += 8, n -= 8) {
            quint64 x;
            std::memcpy(&x, p, 8);
            h = (h ^ x) * k;
            h ^= h >> 29;
        }
        if (n > 0) {
            quint64 x = 0;
            std::memcpy(&x, p, n);
            h = (h ^ x) * k;
            h ^= h >> 29;
        }
        h *= k;
        return h ^ (h >> 32);
    }
    // Hash of a short key: its words are the zero-padded blocks Hash reads.
    static quint64 HashCurto(const quint64 (&palavras)[2], size_t n)
    {
        constexpr quint64 k = 0x9E3779B97F4A7C15ull;
        quint64 h = n * k;
        for (size_t i = 0; i < 2 && 8 * i < n; ++i) {
            h = (h ^ palavras[i]) * k;
            h ^= h >> 29;
        }
        h *= k;
        return h ^ (h >> 32);
    }
    // Fills the empty slot s with key k, numbering the new text of bytes p.
    void Guarda(Slot& s, const Slot& k, const char* p)
    {
        s = k;
        s.numero = quint32(textos_.size());
        textos_.push_back({bytes_.size(), size_t(k.tamanho)});
        bytes_.insert(bytes_.end(), p, p + k.tamanho);
    }

    void Cresce() { Redimensiona(slots_.empty() ? 1024 : slots_.size() * 2); }
    // Rehashes every text into n slots (a power of two).
    void Redimensiona(size_t n)
    {
        std::vector<Slot> antigos(n);
        antigos.swap(slots_);
        for (const Slot& s : antigos) {
            if (s.numero == kNenhum)
                continue;
            const Texto& t = textos_[s.numero];
            size_t i = Hash(bytes_.data() + t.inicio, t.tamanho) & (slots_.size() - 1);
            while (slots_[i].numero != kNenhum)
                i = (i + 1) & (slots_.size() - 1);
            slots_[i] = s;
        }
    }

    std::vector<Slot> slots_;
    std::vector<Texto> textos_;
    std::vector<char> bytes_;
};
