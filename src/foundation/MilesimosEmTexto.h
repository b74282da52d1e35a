#pragma once
#include <QStringView>
#include <cstdint>

// A value in thousandths (Decimal::Milli) written as PtBr::FormatFloat writes it
// for "0.###" and "0.00", into a buffer of its own instead of several QStrings:
// a year report writes hundreds of thousands of figures.
class MilesimosEmTexto {
public:
    // "0.###": the whole part, then up to three decimals without trailing zeros ("2", "-0,5").
    static MilesimosEmTexto Aparado(int64_t milesimos)
    {
        MilesimosEmTexto t;
        const uint64_t a = Modulo(milesimos);
        if (uint64_t f = a % 1000) {
            int casas = 3;
            for (; f % 10 == 0; f /= 10)
                --casas;
            for (; casas > 0; --casas, f /= 10)
                t.Poe(char16_t(u'0' + f % 10));
            t.Poe(u',');
        }
        t.Inteiro(a / 1000);
        if (milesimos < 0)
            t.Poe(u'-');
        return t;
    }
    // "0.00": rounded to the cent, half away from zero; no sign on a value that rounds to zero.
    static MilesimosEmTexto Centavos(int64_t milesimos)
    {
        MilesimosEmTexto t;
        const uint64_t c = (Modulo(milesimos) + 5) / 10;
        t.Poe(char16_t(u'0' + c % 10));
        t.Poe(char16_t(u'0' + c / 10 % 10));
        t.Poe(u',');
        t.Inteiro(c / 100);
        if (milesimos < 0 && c != 0)
            t.Poe(u'-');
        return t;
    }
    QStringView Texto() const { return QStringView(c_ + inicio_, kTamanho - inicio_); }
    qsizetype size() const { return kTamanho - inicio_; }

private:
    static constexpr int kTamanho = 24;  // sign, 19 digits, comma, three decimals
    char16_t c_[kTamanho];
    int inicio_ = kTamanho;

    MilesimosEmTexto() = default;
    static uint64_t Modulo(int64_t v) { return v < 0 ? 0 - uint64_t(v) : uint64_t(v); }
    void Poe(char16_t c) { c_[--inicio_] = c; }
    void Inteiro(uint64_t v)
    {
        do {
            Poe(char16_t(u'0' + v % 10));
            v /= 10;
        } while (v != 0);
    }
};
