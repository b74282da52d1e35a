#pragma once
#include "closing/RegistroVenda.h"
#include "foundation/Logon.h"
#include "foundation/Shared.h"

// Sale fixtures of the finance tests: amounts written as text, and items launched
// on a comanda (waiter 7) as the service screen stores them.

inline Decimal V(const char* s) { return *Decimal::ParseAny(QString::fromLatin1(s)); }

inline ItemVenda Item(const QString& mesa, const QString& codigo, const QString& nomep, const char* quant,
                      const char* valor)
{
    ItemVenda i{Logon->GeraId("MESA"), codigo, nomep, V(quant), V(valor), 7};
    Logon->Executa("insert into MESA (ID, IDMESA, MESA, QUANT, CODIGO, NOMEP, COZINHA, VALOR, VEND) "
                   "values (?, 0, ?, ?, ?, ?, '0', ?, ?)",
                   {i.id, mesa, SqlDecimal(i.quant), codigo, nomep, SqlDecimal(i.valor), 7});
    return i;
}
