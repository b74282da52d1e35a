#include "foundation/FormSetupRede.h"
#include "foundation/Janelas.h"
#include "platform/Modal.h"

void RegistraJanelasFoundation()
{
    Janelas::Registra("TFormSetupRede", [](QWidget* parent) {
        TFormSetupRede f(parent);
        Modal::Run(f);
    });
}
