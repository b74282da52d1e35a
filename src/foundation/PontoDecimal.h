#pragma once
#include "platform/Decimal.h"

#include <QStringView>
#include <optional>

// Where a typed point is the decimal comma.
namespace PontoDecimal {

// A figure kept to the thousandth (quantities, the stock's unit costs and prices):
// a lone "." is the decimal comma ("1.500" is 1,5, "0.350" is 0,350), since a point
// before three digits would otherwise read a thousand times larger; with a comma
// beside it the points are thousands ("1.500,250"). Money of cents reads through
// Decimal::Parse, where "1.500" is 1.500,00 (1,500 is no amount of cents).
// *casas (when given) gets the number of decimals typed.
std::optional<Decimal> LeMilesimos(QStringView texto, int* casas = nullptr);

}  // namespace PontoDecimal
