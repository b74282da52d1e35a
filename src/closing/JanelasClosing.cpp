#include "closing/FormCliMesa.h"
#include "closing/FormListMesa.h"
#include "closing/FormReserva.h"
#include "closing/FormSenGarcom.h"
#include "foundation/Janelas.h"
#include "platform/Modal.h"

// TFormEscrever and TFormVerEndCliente are opened by the service screen itself:
// one hands back its fields, the other needs the table's customer.
void RegistraJanelasClosing()
{
    Janelas::Registra("TFormSenGarcom", [](QWidget* parent) {
        TFormSenGarcom f(parent);
        Modal::Run(f);
    });
    Janelas::Registra("TFormCliMesa", [](QWidget* parent) {
        TFormCliMesa f(parent);
        Modal::Run(f);
    });
    Janelas::Registra("TFormReserva", [](QWidget* parent) {
        TFormReserva f(parent);
        Modal::Run(f);
    });
    Janelas::Registra("TFormListMesa", [](QWidget* parent) {
        TFormListMesa f(parent);
        f.Prepara();
        Modal::Run(f);
    });
}
