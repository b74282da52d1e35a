#include "closing/ComandaOps.h"
#include "closing/FormCliMesa.h"
#include "closing/FormConsumacao.h"
#include "closing/FormFechasim.h"
#include "closing/FormFracao.h"
#include "closing/FormGaveta.h"
#include "closing/FormListMesa.h"
#include "closing/FormPagaantes.h"
#include "closing/FormReserva.h"
#include "closing/FormSenGarcom.h"
#include "closing/FormVisComFec.h"
#include "closing/Pagamento.h"
#include "closing/PreConta.h"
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
    // The menu that opens the two settings windows checks its rights itself.
    RegistraModal<TFormFechasim>("TFormFechasim");
    RegistraModal<TFormConsumacao>("TFormConsumacao");
    RegistraModal<TFormVisComFec>("TFormVisComFec");
    // The comanda windows open through their commands, rights included: the texts
    // given are the comanda (and, for the pre-bill, the customer's name).
    Janelas::RegistraCom("TFormFecSimples", [](QWidget* parent, const QStringList& campos) {
        ComandoPreConta(campos.value(0), campos.value(1), parent);
    });
    Janelas::RegistraCom("TFormFecCom", [](QWidget* parent, const QStringList& campos) {
        FechaComanda(parent, campos.value(0));
    });
    Janelas::RegistraCom("TFormExcCom", [](QWidget* parent, const QStringList& campos) {
        ComandoExcluiComanda(campos.value(0), parent);
    });
    Janelas::RegistraCom("TFormReabrirCom", [](QWidget* parent, const QStringList& campos) {
        ComandoReabreComanda(campos.value(0), parent);
    });
    Janelas::RegistraCom("TFormExcItemCom", [](QWidget* parent, const QStringList& campos) {
        ComandoExcluiItem(campos.value(0), Decimal::ParseAny(campos.value(1)).value_or(Decimal{}), campos.value(2),
                          parent);
    });
    Janelas::RegistraCom("TFormMudMes", [](QWidget* parent, const QStringList& campos) {
        ComandoMudMes(campos.value(0), parent);
    });
    Janelas::RegistraCom("TFormMudaMesa", [](QWidget* parent, const QStringList& campos) {
        ComandoMudaMesa(campos.value(0), parent);
    });
    Janelas::RegistraCom("TFormPagaantes", [](QWidget* parent, const QStringList& campos) {
        ComandoPagaAntes(campos.value(0), parent);
    });
}
