#include "foundation/Janelas.h"
#include "finance/FormCadDup.h"
#include "finance/FormComGar.h"
#include "finance/FormComissao.h"
#include "finance/FormDebCreFunc.h"
#include "finance/FormRelBaixa.h"
#include "finance/FormRelEmi.h"
#include "finance/FormValeFic.h"

void RegistraJanelasFinance()
{
    Janelas::RegistraModal<TFormCadDup>("TFormCadDup");
    Janelas::RegistraModal<TFormRelBaixa>("TFormRelBaixa");
    Janelas::RegistraModal<TFormRelEmi>("TFormRelEmi");
    Janelas::RegistraModal<TFormDebCreFunc>("TFormDebCreFunc");
    Janelas::RegistraModal<TFormValeFic>("TFormValeFic");
    Janelas::RegistraModal<TFormComissao>("TFormComissao");
    Janelas::RegistraModal<TFormComGar>("TFormComGar");
}
