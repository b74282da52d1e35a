/*
 * Says whether a setup.INI line is still blank, and builds the notice telling the cashier that the
 * record stands but nothing was printed.
 */
#include "closing/ImpressaoNaoConfigurada.h"

#include "foundation/Config.h"

bool ImpressaoNaoConfigurada(int linhaSetup)
{
    return LeConfig(Config::Setup, linhaSetup).trimmed().isEmpty();
}

QString AvisoImpressaoNaoConfigurada(const QString& gravado, const QString& impressao)
{
    return QStringLiteral("  %1, mas nada foi impresso: a impressao %2 ainda nao foi configurada "
                          "(\"Configura Cupom/Tickts\" -> \"Setup/Configura Impressão Comanda\").  ")
        .arg(gravado, impressao);
}
