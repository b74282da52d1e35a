#pragma once
#include "platform/Decimal.h"

#include <QString>

// This terminal's minimum consumption per comanda (Consumacao.INI, one line with
// the decimal comma; 0 means none).
inline const QString kArquivoConsumacao = QStringLiteral("c:\\kestrom\\bares\\Consumacao.INI");

// The text the window shows: line 0, or "0" when the file is missing or the line is no number.
QString TextoConsumacao();
// The minimum as a number: 0 when missing or no number.
Decimal ConsumacaoMinima();
// Writes the typed value (empty as "0"); answers the refusal of a text that is no
// amount, empty otherwise (a file that cannot be written shows its error).
QString GravaConsumacao(const QString& digitado);
