/*
 * Registers the TFormBalcao type with Janelas through RegistraModal, keyed by a string matching
 * its class name.
 */
#include "foundation/Janelas.h"
#include "service/FormBalcao.h"

void RegistraJanelasService()
{
    Janelas::RegistraModal<TFormBalcao>(QStringLiteral("TFormBalcao"));
}
