#include "closing/FormCliMesa.h"
#include "closing/FormFracao.h"
#include "closing/FormGaveta.h"
#include "closing/FormListMesa.h"
#include "closing/FormReserva.h"
#include "closing/FormSenGarcom.h"
#include "foundation/Janelas.h"

// TFormEscrever and TFormVerEndCliente are opened by the service screen itself:
// one hands back its fields, the other needs the table's customer.
void RegistraJanelasClosing()
{
    using Janelas::RegistraModal;
    RegistraModal<TFormSenGarcom>("TFormSenGarcom");
    RegistraModal<TFormCliMesa>("TFormCliMesa");
    RegistraModal<TFormReserva>("TFormReserva");
    RegistraModal<TFormFracao>("TFormFracao");
    RegistraModal<TForm1>("TForm1");
    Janelas::Registra("TFormListMesa", [](QWidget* parent) {
        TFormListMesa f(parent);
        f.Prepara();
        Modal::Run(f);
    });
}
