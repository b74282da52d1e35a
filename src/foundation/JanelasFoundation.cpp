#include "foundation/FormAbrFec.h"
#include "foundation/FormConfSis.h"
#include "foundation/FormManSen.h"
#include "foundation/FormSetupRede.h"
#include "foundation/Janelas.h"
#include "platform/Modal.h"

void RegistraJanelasFoundation()
{
    Janelas::Registra("TFormSetupRede", [](QWidget* parent) {
        TFormSetupRede f(parent);
        Modal::Run(f);
    });
    Janelas::Registra("TFormManSen", [](QWidget* parent) {
        TFormManSen f(parent);
        Modal::Run(f);
    });
    Janelas::Registra("TFormConfSis", [](QWidget* parent) {
        TFormConfSis f(parent);
        Modal::Run(f);
    });
    Janelas::Registra("TFormAbrFec", [](QWidget* parent) {
        TFormAbrFec f(parent);
        Modal::Run(f);
    });
}
