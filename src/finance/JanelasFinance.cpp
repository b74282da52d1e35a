#include "foundation/Janelas.h"

void RegistraJanelasFinance()
{
}
