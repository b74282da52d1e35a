#pragma once
#include "platform/Decimal.h"

#include <QString>

class TLogon;

// The checks that a withdrawal, top-up or expense passes when it is confirmed,
// inside the transaction that stamps it with the period: the period the window
// opened on must still be the open one, and the amount must be positive.
namespace FechamentoPeriodo {

inline const QString kCaixaFechado = QStringLiteral("     Caixa Fechado... abrir caixa primeiro      ");
inline const QString kCaixaTrocado =
    QStringLiteral("  O caixa foi fechado ou trocado em outro terminal... feche esta janela e abra novamente  ");
inline const QString kValorInvalido = QStringLiteral("  Informe um valor maior que zero  ");

// Empty when `caixaJanela` is the open period now; else the refusal. Throws SqlError.
QString ConferePeriodo(TLogon& logon, int caixaJanela);
// Empty for an amount above zero; else the refusal.
QString ConfereValor(const Decimal& valor);

}  // namespace FechamentoPeriodo
