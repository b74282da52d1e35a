#pragma once
#include "platform/Decimal.h"

#include <QString>

struct ComandaFechamento;

// What money paid in advance may still take on a comanda: the bill as the
// closing dialog will open it (the items, raised to the minimum consumption; the
// service and couvert as set up, unless the pre-bill's answers switched them off,
// or, before the pre-bill, unless it would propose no to them; the delivery fee),
// less what was paid in advance already; never below 0. Reads setup.INI and
// Consumacao.INI.
Decimal SaldoParaAntecipado(const ComandaFechamento& comanda);

// The refusal of an advance of `valor` where `saldo` remains, naming the field
// "Valor": nothing (0), or more than the comanda holds. Empty when it fits.
QString RecusaAntecipado(const Decimal& valor, const Decimal& saldo);
