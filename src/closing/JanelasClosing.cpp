#include "closing/FormFracao.h"
#include "foundation/Janelas.h"
#include "platform/Modal.h"

void RegistraJanelasClosing()
{
    Janelas::Registra("TFormFracao", [](QWidget* parent) {
        TFormFracao f(parent);
        Modal::Run(f);
    });
}
