#pragma once
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>

// Exact money and quantity: thousandths in a 64-bit integer, like the NUMERIC
// columns with three decimals. Never accumulate amounts in double.
class Decimal {
public:
    constexpr Decimal() = default;
    static constexpr Decimal FromMilli(int64_t m) { Decimal d; d.m_ = m; return d; }
    static constexpr Decimal FromInt(int64_t v) { return FromMilli(v * 1000); }
    // Rounds to three decimals, half away from zero (FLOAT columns, legacy doubles).
    static Decimal FromDouble(double v);
    // Screen text: decimal comma or a lone decimal point ("8,5", "8.5"), optional
    // sign, blanks around; dots are thousands separators with a comma ("1.234,5")
    // and where every group after the first has three digits ("1.234", "12.345.678"),
    // as a Brazilian reads them. A fourth decimal rounds; *casas (when given) gets
    // the number of decimals typed, so a field can refuse what it would cut.
    static std::optional<Decimal> Parse(QStringView text, int* casas = nullptr);
    // SQL / database text: "." as decimal mark ("12.500", "-0.5").
    static std::optional<Decimal> ParseSql(QStringView text);
    // The same as Parse (kept for the callers that name both marks).
    static std::optional<Decimal> ParseAny(QStringView text);
    // A value read from the database (string, integer or double).
    static Decimal FromVariant(const QVariant& v);

    int64_t Milli() const { return m_; }
    double ToDouble() const { return double(m_) / 1000.0; }
    // Whole part, truncated toward zero.
    int64_t Whole() const { return m_ / 1000; }
    bool HasFraction() const { return m_ % 1000 != 0; }
    bool IsZero() const { return m_ == 0; }

    // Rounded to n decimals (0..3), half away from zero.
    Decimal Rounded(int decimals) const;
    // "12.500": what SQL literals and bound NUMERIC text use.
    QString ToSql() const;
    // pt-BR text with exactly n decimals and a comma: Format(2) of 12.5 -> "12,50".
    QString Format(int decimals) const;
    // Like "0.###": up to three decimals, trailing zeros dropped ("2", "0,5").
    QString FormatTrim() const;

    Decimal operator-() const { return FromMilli(-m_); }
    Decimal operator+(Decimal o) const { return FromMilli(m_ + o.m_); }
    Decimal operator-(Decimal o) const { return FromMilli(m_ - o.m_); }
    Decimal& operator+=(Decimal o) { m_ += o.m_; return *this; }
    Decimal& operator-=(Decimal o) { m_ -= o.m_; return *this; }
    // Product and quotient rounded to three decimals, half away from zero.
    Decimal operator*(Decimal o) const;
    Decimal operator/(Decimal o) const;  // division by zero gives 0
    // Money times a quantity: the exact product rounded once to the cent, half away
    // from zero (0,455 x 21,90 = 9,9645 gives 9,96; rounding to thousandths first gave 9,97).
    static Decimal LineValue(Decimal quant, Decimal price);
    auto operator<=>(const Decimal&) const = default;

private:
    int64_t m_ = 0;
};

Q_DECLARE_METATYPE(Decimal)
