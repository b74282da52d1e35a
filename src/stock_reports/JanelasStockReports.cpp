#include "foundation/Janelas.h"

void RegistraJanelasStockReports()
{
}
