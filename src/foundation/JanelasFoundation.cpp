/*
 * Registers the foundation subsystem's windows under the class names that menus and other windows
 * pass to Janelas. Almost every entry uses RegistraModal, which builds the form on the parent and
 * runs it modally on each opening and frees it afterwards. TFormKitItens is the exception: it
 * needs the product it describes, so it is registered through RegistraCom.
 */
#include "foundation/FormAjuCom.h"
#include "foundation/FormAbrFec.h"
#include "foundation/FormBusca.h"
#include "foundation/FormBuscaForne.h"
#include "foundation/FormCardConfig.h"
#include "foundation/FormCardGrupo.h"
#include "foundation/FormCardQrCode.h"
#include "foundation/FormCardapio.h"
#include "foundation/FormCliente.h"
#include "foundation/FormConfSis.h"
#include "foundation/FormComplemento.h"
#include "foundation/FormEmpresa.h"
#include "foundation/FormFPaga.h"
#include "foundation/FormForne.h"
#include "foundation/FormKit.h"
#include "foundation/FormKitItens.h"
#include "foundation/FormLcPro.h"
#include "foundation/FormManSen.h"
#include "foundation/FormProd.h"
#include "foundation/FormSetCom.h"
#include "foundation/FormSetupRede.h"
#include "foundation/FormTipos.h"
#include "foundation/FormVerKits.h"
#include "foundation/FormVendedor.h"
#include "foundation/FormVisao.h"
#include "foundation/Janelas.h"

#include <QLabel>

void RegistraJanelasFoundation()
{
    using Janelas::RegistraModal;
    // The string is the key that callers pass to Janelas::Abre. Only case is forgiven, so any
    // other difference from the caller's text makes Abre return false.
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
    // Products, compositions and the digital menu
    RegistraModal<TFormLcPro>("TFormLcPro");
    RegistraModal<TFormKit>("TFormKit");
    RegistraModal<TFormVerKits>("TFormVerKits");
    // The product register's "Composição": the product's code, name and sale price.
    Janelas::RegistraCom("TFormKitItens", [](QWidget* parent, const QStringList& campos) {
        TFormKitItens f(parent);
        f.Label1->setText(campos.value(0));
        f.Label2->setText(campos.value(1));
        f.Label3->setText(campos.value(2));
        Modal::Run(f);
    });
    RegistraModal<TFormAjuCom>("TFormAjuCom");
    RegistraModal<TFormCardGrupo>("TFormCardGrupo");
    RegistraModal<TFormCardapio>("TFormCardapio");
    RegistraModal<TFormCardConfig>("TFormCardConfig");
    RegistraModal<TFormCardQrCode>("TFormCardQrCode");
    // Users, options and the cash period
    RegistraModal<TFormManSen>("TFormManSen");
    RegistraModal<TFormConfSis>("TFormConfSis");
    RegistraModal<TFormAbrFec>("TFormAbrFec");
    RegistraModal<TFormVendedor>("TFormVendedor");
    RegistraModal<TFormComplemento>("TFormComplemento");
    RegistraModal<TFormProd>("TFormProd");
}
