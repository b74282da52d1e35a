/*
 * Reads a thousandths figure: a lone point with no comma becomes the decimal comma, then
 * Decimal::Parse reads it.
 */
#include "foundation/PontoDecimal.h"

#include <QString>

namespace PontoDecimal {

std::optional<Decimal> LeMilesimos(QStringView texto, int* casas)
{
    const QString t = texto.trimmed().toString();
    if (t.count(u'.') == 1 && !t.contains(u','))
        return Decimal::Parse(QString(t).replace(u'.', u','), casas);
    return Decimal::Parse(t, casas);
}

}  // namespace PontoDecimal
