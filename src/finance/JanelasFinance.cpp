#include "foundation/Janelas.h"

#include "finance/FormCentroCusto.h"
#include "finance/FormDesp.h"
#include "finance/FormFecha.h"
#include "finance/FormRelDesp.h"
#include "finance/FormSangria.h"

#include <QLineEdit>

void RegistraJanelasFinance()
{
    Janelas::RegistraModal<TFormFecha>(QStringLiteral("TFormFecha"));
    // The service screen's opener passes MasterLiberado as the period lock.
    Janelas::RegistraCom(QStringLiteral("TFormFecha"), [](QWidget* parent, const QStringList& campos) {
        TFormFecha f(parent);
        if (!campos.isEmpty())
            f.Edit6->setText(campos.value(0));
        Modal::Run(f);
    });
    Janelas::RegistraModal<TFormSangria>(QStringLiteral("TFormSangria"));
    Janelas::RegistraModal<TFormDesp>(QStringLiteral("TFormDesp"));
    Janelas::RegistraModal<TFormCentroCusto>(QStringLiteral("TFormCentroCusto"));
    Janelas::RegistraModal<TFormRelDesp>(QStringLiteral("TFormRelDesp"));
}
