#include "foundation/FormSetCom.h"
#include "foundation/FormSetupRede.h"
#include "foundation/FormVisao.h"
#include "foundation/Janelas.h"
#include "platform/Modal.h"

void RegistraJanelasFoundation()
{
    Janelas::Registra("TFormSetupRede", [](QWidget* parent) {
        TFormSetupRede f(parent);
        Modal::Run(f);
    });
    Janelas::Registra("TFormSetCom", [](QWidget* parent) {
        TFormSetCom f(parent);
        Modal::Run(f);
    });
    Janelas::Registra("TFormVisao", [](QWidget* parent) {
        TFormVisao f(parent);
        Modal::Run(f);
    });
}
