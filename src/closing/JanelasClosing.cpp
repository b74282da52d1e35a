#include "foundation/Janelas.h"

void RegistraJanelasClosing()
{
}
