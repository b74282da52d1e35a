#include "foundation/Janelas.h"

void RegistraJanelasDelivery()
{
}
