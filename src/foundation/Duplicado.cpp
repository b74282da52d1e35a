/*
 * Tells a unique-key refusal by its error text, either phrase, in any case.
 */
#include "foundation/Duplicado.h"

#include "foundation/Logon.h"

bool Duplicado(const SqlError& e)
{
    return e.Text().contains(QLatin1String("duplicate value"), Qt::CaseInsensitive)
        || e.Text().contains(QLatin1String("UNIQUE KEY"), Qt::CaseInsensitive);
}
