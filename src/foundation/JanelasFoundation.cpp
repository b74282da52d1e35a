#include "foundation/FormSetupRede.h"
#include "foundation/Janelas.h"
#include "platform/Modal.h"
// Registers
#include "foundation/FormBusca.h"
#include "foundation/FormBuscaForne.h"
#include "foundation/FormCliente.h"
#include "foundation/FormEmpresa.h"
#include "foundation/FormFPaga.h"
#include "foundation/FormForne.h"
#include "foundation/FormTipos.h"

namespace {
template <class Form>
void RegistraModal(const char* classe)
{
    Janelas::Registra(QLatin1String(classe), [](QWidget* parent) {
        Form f(parent);
        Modal::Run(f);
    });
}

void RegistraCadastros()
{
    RegistraModal<TFormTipos>("TFormTipos");
    RegistraModal<TFormForne>("TFormForne");
    RegistraModal<TFormBuscaForne>("TFormBuscaForne");
    RegistraModal<TFormFPaga>("TFormFPaga");
    RegistraModal<TFormCliente>("TFormCliente");
    RegistraModal<TFormBusca>("TFormBusca");
    RegistraModal<TFormEmpresa>("TFormEmpresa");
}
}  // namespace

void RegistraJanelasFoundation()
{
    Janelas::Registra("TFormSetupRede", [](QWidget* parent) {
        TFormSetupRede f(parent);
        Modal::Run(f);
    });
    RegistraCadastros();
}
