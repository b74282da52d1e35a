#include "foundation/PtBr.h"

#include <QByteArray>
#include <QList>
#include <algorithm>
#include <cmath>

#include <limits>

namespace PtBr {

namespace {

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

bool AllDigits(QStringView s)
{
    for (QChar c : s)
        if (!IsDigit(c))
            return false;
    return true;
}

// minWhole counts the '0's before the point, maxFrac counts the '0's and '#'s after it, and
// minFrac reaches the last '0' after it. For example "####0.0##" gives 1, 3 and 1.
struct Picture {
    int minWhole = 0;
    bool grouping = false;
    int maxFrac = 0;
    int minFrac = 0;
};

// Any other character is ignored. So are a '#' before the point, a second '.' and a ',' after the
// point.
Picture ReadPicture(QStringView text)
{
    Picture p;
    bool inFrac = false;
    for (QChar c : text) {
        if (!inFrac) {
            if (c == u'0')
                ++p.minWhole;
            else if (c == u',')
                p.grouping = true;
            else if (c == u'.')
                inFrac = true;
        } else if (c == u'0') {
            // A '0' after a '#' also makes that '#' required: "0.#0" gives minFrac 2.
            p.minFrac = ++p.maxFrac;
        } else if (c == u'#') {
            ++p.maxFrac;
        }
    }
    return p;
}

// Lays out an exact decimal value, given as its digits before and after the
// point, after the picture.
QString FormatDigits(bool negative, const QString& whole, QString frac, QStringView picture)
{
    const Picture p = ReadPicture(picture);
    // Only the first dropped digit decides the rounding, and the sign is kept apart, so the
    // rounding is half away from zero.
    const bool roundUp = frac.size() > p.maxFrac && frac[p.maxFrac] >= u'5';
    frac = frac.left(p.maxFrac).leftJustified(p.maxFrac, u'0');
    QString digits = whole + frac;
    // The carry runs through the joined digits. For whole "9", frac "995" and two decimals, "999"
    // becomes "1000", so w is "10" and f is "00".
    if (roundUp) {
        int i = digits.size() - 1;
        for (; i >= 0 && digits[i] == u'9'; --i)
            digits[i] = u'0';
        if (i >= 0)
            digits[i] = QChar(digits[i].unicode() + 1);
        else
            digits.prepend(u'1');
    }
    QString w = digits.left(digits.size() - p.maxFrac);
    QString f = digits.right(p.maxFrac);
    while (f.size() > p.minFrac && f.endsWith(u'0'))
        f.chop(1);
    // Leading zeros are stripped and then padded back up to minWhole; with no '0' before the
    // point, 0,5 prints as ",5".
    int lead = 0;
    while (lead < w.size() && w[lead] == u'0')
        ++lead;
    w = w.mid(lead);
    // This is taken before the padding. With "0.00", -0,001 yields whole "0" and frac "00": zero
    // is true, so the result is "0,00" with no sign.
    const bool zero = w.isEmpty() && std::all_of(f.cbegin(), f.cend(), [](QChar c) { return c == u'0'; });
    if (w.size() < p.minWhole)
        w = w.rightJustified(p.minWhole, u'0');
    if (p.grouping)
        for (int i = w.size() - 3; i > 0; i -= 3)
            w.insert(i, u'.');
    QString r = (negative && !zero) ? QStringLiteral("-") : QString();
    r += w;
    if (!f.isEmpty())
        r += u',' + f;
    return r;
}

}  // namespace

ConversionError::ConversionError(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message)
{
}

std::optional<double> ParseNumber(QStringView text)
{
    const QStringView t = text.trimmed();
    const qsizetype n = t.size();
    qsizetype i = 0;
    QByteArray c;
    auto takeDigits = [&] {
        int count = 0;
        for (; i < n && IsDigit(t[i]); ++i, ++count)
            c += char(t[i].unicode());
        return count;
    };
    auto takeSign = [&] {
        if (i < n && (t[i] == u'+' || t[i] == u'-'))
            c += char(t[i++].unicode());
    };
    // The order is sign, digits, one mark, digits, then an optional exponent. The whole trimmed
    // text must be used up, or there is no number.
    takeSign();
    int mantissa = takeDigits();
    // Either mark: a till's keypad often types "." for the decimal.
    if (i < n && (t[i] == u',' || t[i] == u'.')) {
        c += '.';
        ++i;
        mantissa += takeDigits();
    }
    // At least one mantissa digit is needed, so ",5" and "5," are read but "," and "-" are not.
    if (mantissa == 0)
        return std::nullopt;
    if (i < n && (t[i] == u'e' || t[i] == u'E')) {
        c += 'e';
        ++i;
        takeSign();
        if (takeDigits() == 0)
            return std::nullopt;
    }
    if (i != n)
        return std::nullopt;
    bool ok = false;
    const double v = c.toDouble(&ok);
    // An overflowing text such as "1e999" is refused.
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

double ToNumber(QStringView text)
{
    if (const auto v = ParseNumber(text))
        return *v;
    throw ConversionError(QStringLiteral("'%1' não é um valor de ponto flutuante válido")
                              .arg(text.toString()));
}

std::optional<QDate> ParseDate(QStringView text)
{
    const QList<QStringView> parts = text.trimmed().split(u'/');
    if (parts.size() != 3)
        return std::nullopt;
    for (QStringView part : parts)
        if (part.isEmpty() || !AllDigits(part))
            return std::nullopt;
    const QStringView day = parts[0], month = parts[1], year = parts[2];
    // A one-digit year is a year half typed ("16/12/2" was read as 2002).
    if (day.size() > 2 || month.size() > 2 || (year.size() != 2 && year.size() != 4))
        return std::nullopt;
    int y = year.toInt();
    // The year "49" gives 2049 and "50" gives 1950.
    if (year.size() == 2)
        y += y < 50 ? 2000 : 1900;
    // The four-digit year "0000" is refused.
    if (y < 1)
        return std::nullopt;
    // QDate refuses a day that does not exist, such as 31/02.
    const QDate d(y, month.toInt(), day.toInt());
    if (!d.isValid())
        return std::nullopt;
    return d;
}

QDate ToDate(QStringView text)
{
    if (const auto d = ParseDate(text))
        return *d;
    throw ConversionError(QStringLiteral("'%1' não é uma data válida").arg(text.toString()));
}

// The two-digit year reads back through ParseDate only for 1950-2049.
QString FormatDate(const QDate& date) { return date.toString(QStringLiteral("dd/MM/yy")); }

QString FormatFloat(QStringView picture, double value)
{
    // NaN and the infinities print as zero.
    if (!std::isfinite(value))
        value = 0;
    // The shortest text that reads back as this double: rounding works on the
    // decimal value the user typed, not on its binary neighbour (2,675 -> 2,68).
    const QString text = QString::number(std::fabs(value), 'f', QLocale::FloatingPointShortest);
    const qsizetype point = text.indexOf(u'.');
    const QString whole = point < 0 ? text : text.left(point);
    const QString frac = point < 0 ? QString() : text.mid(point + 1);
    // With signbit, -0.0 counts as negative, but FormatDigits drops the sign once the value rounds
    // to zero.
    return FormatDigits(std::signbit(value), whole, frac, picture);
}

FiguraEmTexto::FiguraEmTexto(QStringView picture, int64_t m)
{
    // Laid out in place from the thousandths by FormatDigits' rules: a report
    // formats hundreds of thousands of figures, and its texts cost more than the
    // digits. An unusually long picture is left to FormatDigits itself.
    const Picture p = ReadPicture(picture);
    // Beyond 20 the 24-slot work buffers could overflow. Returning here leaves n_ at -1, so
    // Valida() is false.
    if (p.maxFrac > 20 || p.minWhole > 20 || m == std::numeric_limits<int64_t>::min())
        return;
    uint64_t n = uint64_t(m < 0 ? -m : m);
    // Half away from zero on the picture's decimals (at most the three there are).
    const int exatas = std::min(p.maxFrac, 3);
    uint64_t unidade = 1, escala = 1;
    for (int i = exatas; i < 3; ++i)
        unidade *= 10;
    for (int i = 0; i < exatas; ++i)
        escala *= 10;
    // With "0.00" and m = 2675, unidade is 10 and escala is 100. n becomes 267 + 1 (5*2 >= 10) =
    // 268, written "2,68".
    n = n / unidade + (n % unidade * 2 >= unidade ? 1 : 0);
    char16_t f[24];
    int nf = exatas;
    for (uint64_t x = n % escala, i = uint64_t(exatas); i > 0; --i, x /= 10)
        f[i - 1] = char16_t(u'0' + x % 10);
    while (nf < p.maxFrac)
        f[nf++] = u'0';
    while (nf > p.minFrac && f[nf - 1] == u'0')
        --nf;
    char16_t w[24];  // the whole part's digits, units first
    int nw = 0;
    // A whole part of zero yields no digits here; minWhole pads it afterwards.
    for (uint64_t x = n / escala; x > 0; x /= 10)
        w[nw++] = char16_t(u'0' + x % 10);
    const bool zero = nw == 0 && std::all_of(f, f + nf, [](char16_t c) { return c == u'0'; });
    while (nw < p.minWhole)
        w[nw++] = u'0';
    n_ = 0;
    if (m < 0 && !zero)
        c_[n_++] = u'-';
    for (int i = nw - 1; i >= 0; --i) {
        c_[n_++] = w[i];
        // A dot follows every digit whose place counted from the units is a multiple of three:
        // "1234" becomes "1.234".
        if (p.grouping && i > 0 && i % 3 == 0)
            c_[n_++] = u'.';
    }
    if (nf > 0) {
        c_[n_++] = u',';
        std::copy(f, f + nf, c_ + n_);
        n_ += nf;
    }
}

QString FormatFloat(QStringView picture, const Decimal& value)
{
    const int64_t m = value.Milli();
    // FiguraEmTexto refuses only a picture that is too long, or int64 min.
    if (const FiguraEmTexto t(picture, m); t.Valida())
        return t.Texto().toString();
    const int64_t a = m < 0 ? -m : m;
    // These are the three thousandths digits: for m = -1050 the whole part is "1" and the fraction
    // is "050".
    const char frac[3] = {char('0' + a % 1000 / 100), char('0' + a % 100 / 10), char('0' + a % 10)};
    return FormatDigits(m < 0, QString::number(a / 1000), QString::fromLatin1(frac, 3), picture);
}

}  // namespace PtBr
