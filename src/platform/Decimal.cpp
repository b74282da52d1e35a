#include "platform/Decimal.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace {

int64_t RoundDiv(__int128 num, __int128 den)
{
    if (den == 0)
        return 0;
    if (den < 0) {
        num = -num;
        den = -den;
    }
    __int128 q = num / den;
    __int128 r = num % den;
    if (r < 0)
        r = -r;
    if (2 * r >= den)
        q += (num < 0) ? -1 : 1;
    return int64_t(q);
}

// Parses digits with the given decimal mark; thousands separators are not allowed
// here (the callers strip them). Returns nullopt on anything else.
std::optional<Decimal> ParseWith(QStringView s, QChar mark, int* casas = nullptr)
{
    s = s.trimmed();
    if (s.isEmpty())
        return std::nullopt;
    bool neg = false;
    int i = 0;
    if (s[0] == '-' || s[0] == '+') {
        neg = s[0] == '-';
        i = 1;
    }
    int64_t whole = 0;
    int64_t frac = 0;
    int fracDigits = 0;
    bool anyDigit = false;
    bool inFrac = false;
    bool roundUp = false;
    for (; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c.isDigit() && c.unicode() < 128) {
            anyDigit = true;
            const int d = c.unicode() - '0';
            if (!inFrac) {
                if (whole > (INT64_MAX / 1000 - 9) / 10)
                    return std::nullopt;
                whole = whole * 10 + d;
            } else if (fracDigits < 3) {
                frac = frac * 10 + d;
                ++fracDigits;
            } else {
                if (fracDigits == 3)
                    roundUp = d >= 5;
                ++fracDigits;
            }
        } else if (c == mark && !inFrac) {
            inFrac = true;
        } else {
            return std::nullopt;
        }
    }
    if (!anyDigit)
        return std::nullopt;
    if (casas)
        *casas = fracDigits;
    while (fracDigits < 3) {
        frac *= 10;
        ++fracDigits;
    }
    int64_t m = whole * 1000 + frac + (roundUp ? 1 : 0);
    return Decimal::FromMilli(neg ? -m : m);
}

}  // namespace

Decimal Decimal::FromDouble(double v)
{
    if (!std::isfinite(v))
        return {};
    // Round the shortest decimal text, not the binary value: 0.285f must give 0.285.
    // The six-decimal text is the millionths rounded to nearest; away from a half
    // they are that multiply rounded (its error is below 0.01 under 10^8), which
    // spares a text per value to a year's read of FLOAT costs.
    if (std::fabs(v) < 1e8) {
        const double m = v * 1e6;
        const double resto = std::fabs(m - std::trunc(m));
        if (std::fabs(resto - 0.5) > 0.01) {
            const int64_t milionesimos = std::llround(m);
            const int64_t r = milionesimos % 1000;
            return FromMilli(milionesimos / 1000 + (r >= 500 ? 1 : r <= -500 ? -1 : 0));
        }
    }
    const QString s = QString::number(v, 'f', 6);
    return ParseSql(s).value_or(Decimal{});
}

std::optional<Decimal> Decimal::Parse(QStringView text, int* casas)
{
    // Leading zeros change nothing, not even what a point means: "01.500" is "1.500".
    static const QRegularExpression zeros(QStringLiteral(R"(^([-+]?)0+(?=\d))"));
    const QString t = text.trimmed().toString().replace(zeros, QStringLiteral("\\1"));
    // "1.234" and "1.234.567": dots between groups of three are thousands.
    static const QRegularExpression milhares(QStringLiteral(R"(^[-+]?[1-9]\d{0,2}(\.\d{3})+$)"));
    if (!t.contains(',') && milhares.match(t).hasMatch())
        return ParseWith(QString(t).remove('.'), ',', casas);
    if (t.contains(',') && t.contains('.')) {
        // "1.234,56": dots must be thousands groups before the comma; a mistyped
        // "1.23,45" is no amount rather than 123,45.
        const int comma = t.indexOf(',');
        if (t.lastIndexOf('.') > comma)
            return std::nullopt;
        QString w = t.left(comma);
        const bool sinal = w.startsWith('-') || w.startsWith('+');
        const QStringList grupos = w.mid(sinal ? 1 : 0).split('.');
        if (grupos.first().isEmpty() || grupos.first().size() > 3)
            return std::nullopt;
        for (qsizetype i = 1; i < grupos.size(); ++i)
            if (grupos[i].size() != 3)
                return std::nullopt;
        w.remove('.');
        return ParseWith(QString(w + t.mid(comma)), ',', casas);
    }
    // A lone "." is the decimal mark too: "8.5" and "8,5" read alike on every field.
    return ParseWith(t, t.contains('.') ? QChar('.') : QChar(','), casas);
}

std::optional<Decimal> Decimal::ParseSql(QStringView text)
{
    return ParseWith(text, '.');
}

std::optional<Decimal> Decimal::ParseAny(QStringView text)
{
    return Parse(text);
}

Decimal Decimal::FromVariant(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return {};
    if (v.canConvert<Decimal>() && v.metaType() == QMetaType::fromType<Decimal>())
        return v.value<Decimal>();
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
        return FromInt(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return FromDouble(v.toDouble());
    default:
        // Database text has the SQL point ("12.500" is twelve and a half); a
        // screen text with a comma still reads.
        if (const auto d = ParseSql(v.toString()))
            return *d;
        return ParseAny(v.toString()).value_or(Decimal{});
    }
}

Decimal Decimal::Rounded(int decimals) const
{
    if (decimals >= 3)
        return *this;
    if (decimals < 0)
        decimals = 0;
    int64_t unit = 1;
    for (int i = decimals; i < 3; ++i)
        unit *= 10;
    return FromMilli(RoundDiv(m_, unit) * unit);
}

QString Decimal::ToSql() const
{
    const int64_t a = m_ < 0 ? -m_ : m_;
    return QStringLiteral("%1%2.%3")
        .arg(m_ < 0 ? "-" : "")
        .arg(a / 1000)
        .arg(a % 1000, 3, 10, QLatin1Char('0'));
}

QString Decimal::Format(int decimals) const
{
    if (decimals > 3)
        decimals = 3;
    const Decimal r = Rounded(decimals);
    const int64_t a = r.m_ < 0 ? -r.m_ : r.m_;
    QString s = (r.m_ < 0 ? QStringLiteral("-") : QString()) + QString::number(a / 1000);
    if (decimals > 0) {
        QString f = QStringLiteral("%1").arg(a % 1000, 3, 10, QLatin1Char('0'));
        s += ',' + f.left(decimals);
    }
    return s;
}

QString Decimal::FormatTrim() const
{
    QString s = Format(3);
    if (s.contains(',')) {
        while (s.endsWith('0'))
            s.chop(1);
        if (s.endsWith(','))
            s.chop(1);
    }
    if (s == "-0")
        s = "0";
    return s;
}

Decimal Decimal::operator*(Decimal o) const
{
    return FromMilli(RoundDiv(__int128(m_) * o.m_, 1000));
}

Decimal Decimal::operator/(Decimal o) const
{
    return FromMilli(RoundDiv(__int128(m_) * 1000, o.m_));
}

Decimal Decimal::LineValue(Decimal quant, Decimal price)
{
    // Thousandths times thousandths are millionths; 10,000 of them make a cent.
    return FromMilli(RoundDiv(__int128(quant.m_) * price.m_, 10000) * 10);
}
