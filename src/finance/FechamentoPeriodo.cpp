/*
 * Each check returns an empty string when it passes, or the refusal text when it fails.
 */
#include "finance/FechamentoPeriodo.h"

#include "foundation/CashPeriod.h"

namespace FechamentoPeriodo {

QString ConferePeriodo(TLogon& logon, int caixaJanela)
{
    const int aberto = CashPeriod::Aberto(logon);
    // A period number of zero or below means no period is open.
    if (aberto <= 0)
        return kCaixaFechado;
    return aberto == caixaJanela ? QString() : kCaixaTrocado;
}

QString ConfereValor(const Decimal& valor) { return valor > Decimal() ? QString() : kValorInvalido; }

}  // namespace FechamentoPeriodo
