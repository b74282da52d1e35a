#include "foundation/Janelas.h"

void RegistraJanelasService()
{
}
