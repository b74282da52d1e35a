#pragma once
#include <QByteArray>
#include <QtGlobal>
#include <cstring>

// Numbers as 7-bit groups, signed ones folded onto the unsigned: a row of small
// figures takes some 20 bytes instead of its 64 in memory, which is what a
// server hands a terminal over the network.
namespace NumerosCompactos {

inline void PoeVar(QByteArray& b, quint64 v)
{
    while (v >= 0x80) {
        b.append(char(v | 0x80));
        v >>= 7;
    }
    b.append(char(v));
}
inline void PoeSinal(QByteArray& b, qint64 v) { PoeVar(b, (quint64(v) << 1) ^ quint64(v >> 63)); }

// Reads them back; `ok` turns false, for good, at the first read past the end.
struct Leitor {
    const uchar* p;
    const uchar* fim;
    bool ok = true;
    quint64 Var()
    {
        quint64 v = 0;
        for (int desloca = 0; desloca < 64; desloca += 7) {
            if (p == fim) {
                ok = false;
                return 0;
            }
            const uchar c = *p++;
            v |= quint64(c & 0x7f) << desloca;
            if (!(c & 0x80))
                return v;
        }
        ok = false;
        return 0;
    }
    qint64 Sinal()
    {
        const quint64 u = Var();
        return qint64(u >> 1) ^ -qint64(u & 1);
    }
    template <typename T>
    T Bruto()
    {
        T v{};
        if (fim - p < qsizetype(sizeof(T))) {
            ok = false;
            return v;
        }
        std::memcpy(&v, p, sizeof v);
        p += sizeof v;
        return v;
    }
};

}  // namespace NumerosCompactos
