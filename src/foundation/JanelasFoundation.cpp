#include "foundation/FormBusca.h"
#include "foundation/FormBuscaForne.h"
#include "foundation/FormCliente.h"
#include "foundation/FormEmpresa.h"
#include "foundation/FormFPaga.h"
#include "foundation/FormForne.h"
#include "foundation/FormProd.h"
#include "foundation/FormSetCom.h"
#include "foundation/FormSetupRede.h"
#include "foundation/FormTipos.h"
#include "foundation/FormVisao.h"
#include "foundation/Janelas.h"

void RegistraJanelasFoundation()
{
    using Janelas::RegistraModal;
    RegistraModal<TFormSetupRede>("TFormSetupRede");
    RegistraModal<TFormSetCom>("TFormSetCom");
    RegistraModal<TFormVisao>("TFormVisao");
    // Registers
    RegistraModal<TFormTipos>("TFormTipos");
    RegistraModal<TFormForne>("TFormForne");
    RegistraModal<TFormBuscaForne>("TFormBuscaForne");
    RegistraModal<TFormFPaga>("TFormFPaga");
    RegistraModal<TFormCliente>("TFormCliente");
    RegistraModal<TFormBusca>("TFormBusca");
    RegistraModal<TFormEmpresa>("TFormEmpresa");
    RegistraModal<TFormProd>("TFormProd");
}
