#pragma once
#include "platform/Decimal.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <optional>
#include <stdexcept>

// The fixed Brazilian conventions of the program: decimal comma, short date
// "dd/mm/yy" with "/". Independent of the machine locale on purpose, so that a
// terminal set up otherwise reads and writes the same texts.
namespace PtBr {

// A text that is no number or no date where one is required. The message is
// meant for the default error box.
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(const QString& message);
    QString Message() const { return message_; }

private:
    QString message_;
};

// Number text with the decimal comma or point: blanks around, optional sign, digits
// with at most one mark, optional exponent ("1,5E3"). No thousands separators.
std::optional<double> ParseNumber(QStringView text);
// As ParseNumber; throws ConversionError when the text is no number.
double ToNumber(QStringView text);

// Short date "dd/mm/yy" (day and month of one or two digits); a four-digit year
// is taken as it is, a two-digit year as 2000-2049 (00-49) or 1950-1999 (50-99);
// a year of one or three digits is no date.
std::optional<QDate> ParseDate(QStringView text);
// As ParseDate; throws ConversionError when the text is no date.
QDate ToDate(QStringView text);
// "dd/mm/yy".
QString FormatDate(const QDate& date);

// Number pictures such as "0.00", "0.###", "00000", "#,##0.00", "####0.0##":
// '0' a digit always written, '#' a digit written when significant, ',' in the
// whole part groups thousands with ".", the first '.' is the decimal comma.
// Rounds half away from zero on the decimal value; a result that rounds to zero
// carries no sign.
QString FormatFloat(QStringView picture, double value);
QString FormatFloat(QStringView picture, const Decimal& value);
// A value in thousandths laid out after the picture as FormatFloat lays it out,
// in a buffer of its own: a year report writes hundreds of thousands of figures.
// Not valid for a picture of more than 20 zeros or decimals (FormatFloat then
// takes another road).
class FiguraEmTexto {
public:
    FiguraEmTexto(QStringView picture, int64_t milesimos);
    bool Valida() const { return n_ >= 0; }
    QStringView Texto() const { return QStringView(c_, qsizetype(n_ < 0 ? 0 : n_)); }

private:
    char16_t c_[64];  // sign, 20 digits and their dots, comma, 20 decimals
    int n_ = -1;
};

}  // namespace PtBr
