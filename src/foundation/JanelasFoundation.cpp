#include "foundation/FormAjuCom.h"
#include "foundation/FormCardConfig.h"
#include "foundation/FormCardGrupo.h"
#include "foundation/FormCardQrCode.h"
#include "foundation/FormCardapio.h"
#include "foundation/FormKit.h"
#include "foundation/FormLcPro.h"
#include "foundation/FormSetupRede.h"
#include "foundation/FormVerKits.h"
#include "foundation/Janelas.h"
#include "platform/Modal.h"

namespace {
// The usual opener: create, show modally, free.
template <class Form>
void RegistraModal(const char* classe)
{
    Janelas::Registra(classe, [](QWidget* parent) {
        Form f(parent);
        Modal::Run(f);
    });
}
}  // namespace

void RegistraJanelasFoundation()
{
    Janelas::Registra("TFormSetupRede", [](QWidget* parent) {
        TFormSetupRede f(parent);
        Modal::Run(f);
    });
    RegistraModal<TFormLcPro>("TFormLcPro");
    RegistraModal<TFormKit>("TFormKit");
    RegistraModal<TFormVerKits>("TFormVerKits");
    RegistraModal<TFormAjuCom>("TFormAjuCom");
    RegistraModal<TFormCardGrupo>("TFormCardGrupo");
    RegistraModal<TFormCardapio>("TFormCardapio");
    RegistraModal<TFormCardConfig>("TFormCardConfig");
    RegistraModal<TFormCardQrCode>("TFormCardQrCode");
}
