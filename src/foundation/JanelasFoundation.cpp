#include "foundation/FormLcPro.h"
#include "foundation/FormSetupRede.h"
#include "foundation/Janelas.h"
#include "platform/Modal.h"

void RegistraJanelasFoundation()
{
    Janelas::Registra("TFormSetupRede", [](QWidget* parent) {
        TFormSetupRede f(parent);
        Modal::Run(f);
    });
    Janelas::Registra("TFormLcPro", [](QWidget* parent) {
        TFormLcPro f(parent);
        Modal::Run(f);
    });
}
