#pragma once
#include <QString>

// This terminal's print set-up ("Setup/Configura Impressão Comanda") writes its
// answers into setup.INI when it is first confirmed. Until then a document that
// asks its line whether it prints finds it blank and prints nothing, which the
// cashier is told: otherwise the slip is waited for, or the record made again.

// True when setup.INI has no answer yet on that line (no file, or a blank line).
bool ImpressaoNaoConfigurada(int linhaSetup);

// The notice: `gravado` says what stands ("A venda foi gravada"), `impressao` whose
// printing is not set up ("do cupom").
QString AvisoImpressaoNaoConfigurada(const QString& gravado, const QString& impressao);
