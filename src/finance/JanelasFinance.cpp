#include "foundation/Janelas.h"
#include "finance/FormCadDup.h"
#include "finance/FormRelBaixa.h"
#include "finance/FormRelEmi.h"

void RegistraJanelasFinance()
{
    Janelas::RegistraModal<TFormCadDup>("TFormCadDup");
    Janelas::RegistraModal<TFormRelBaixa>("TFormRelBaixa");
    Janelas::RegistraModal<TFormRelEmi>("TFormRelEmi");
}
