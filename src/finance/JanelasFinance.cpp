/*
 * Registers the finance windows under their class names with Janelas, so openers can open them by
 * name. Most are plain modal registrations. The four payables reports share TFormRelPagarX and
 * differ only in the report kind passed to it. TFormFecha is registered a second time, in a form
 * that takes fields from the opener.
 */
#include "finance/FormBan.h"
#include "finance/FormBusDupX.h"
#include "finance/FormCadBan.h"
#include "finance/FormCadDupX.h"
#include "finance/FormDespesas.h"
#include "finance/FormEntradax.h"
#include "finance/FormImp.h"
#include "finance/FormMedia.h"
#include "finance/FormRelPagarX.h"
#include "foundation/Janelas.h"
#include "finance/FormCadDup.h"
#include "finance/FormComGar.h"
#include "finance/FormComissao.h"
#include "finance/FormDebCreFunc.h"
#include "finance/FormRelBaixa.h"
#include "finance/FormRelEmi.h"
#include "finance/FormValeFic.h"

#include "finance/FormCentroCusto.h"
#include "finance/FormDesp.h"
#include "finance/FormFecha.h"
#include "finance/FormRelDesp.h"
#include "finance/FormSangria.h"
#include "finance/FormCancel.h"
#include "finance/FormLimpa.h"
#include "finance/FormReCupom.h"
#include "finance/FormVenDia.h"
#include "finance/FormFecMes.h"

#include <QLineEdit>

void RegistraJanelasFinance()
{
    using Janelas::RegistraModal;
    // Payables
    RegistraModal<TFormCadDupX>("TFormCadDupX");
    RegistraModal<TFormBusDupX>("TFormBusDupX");
    // Each registered name opens its own TFormRelPagarX, with the report kind captured by value.
    const auto relatorioPagar = [](const char* classe, Pagar::Relatorio r) {
        Janelas::Registra(QString::fromLatin1(classe), [r](QWidget* parent) {
            TFormRelPagarX f(r, parent);
            Modal::Run(f);
        });
    };
    // For example, opening "TFormRelBaixaX" runs TFormRelPagarX with Pagar::Relatorio::Baixados.
    relatorioPagar("TFormRelBaixaX", Pagar::Relatorio::Baixados);
    relatorioPagar("TFormRelPeriodoX", Pagar::Relatorio::PorPeriodo);
    relatorioPagar("TFormRelPorCliX", Pagar::Relatorio::PorFornecedor);
    relatorioPagar("TFormRelEmiX", Pagar::Relatorio::Emitidos);
    // Cash book
    RegistraModal<TFormBan>("TFormBan");
    RegistraModal<TFormEntradax>("TFormEntradax");
    RegistraModal<TFormCadBan>("TFormCadBan");
    RegistraModal<TFormDespesas>("TFormDespesas");
    RegistraModal<TFormImp>("TFormImp");
    RegistraModal<TFormMedia>("TFormMedia");
    // Receivables, staff and commissions
    RegistraModal<TFormCadDup>("TFormCadDup");
    RegistraModal<TFormRelBaixa>("TFormRelBaixa");
    RegistraModal<TFormRelEmi>("TFormRelEmi");
    RegistraModal<TFormDebCreFunc>("TFormDebCreFunc");
    RegistraModal<TFormValeFic>("TFormValeFic");
    RegistraModal<TFormComissao>("TFormComissao");
    RegistraModal<TFormComGar>("TFormComGar");
    // Cash closing, withdrawals, expenses and cost centres
    Janelas::RegistraModal<TFormFecha>(QStringLiteral("TFormFecha"));
    // The service screen's opener passes MasterLiberado as the period lock.
    Janelas::RegistraCom(QStringLiteral("TFormFecha"), [](QWidget* parent, const QStringList& campos) {
        TFormFecha f(parent);
        if (!campos.isEmpty())
            f.Edit6->setText(campos.value(0));
        Modal::Run(f);
    });
    Janelas::RegistraModal<TFormSangria>(QStringLiteral("TFormSangria"));
    // TFormDesp is opened through its own Abre function rather than by a generic modal run.
    Janelas::Registra(QStringLiteral("TFormDesp"), &TFormDesp::Abre);
    Janelas::RegistraModal<TFormCentroCusto>(QStringLiteral("TFormCentroCusto"));
    Janelas::RegistraModal<TFormRelDesp>(QStringLiteral("TFormRelDesp"));
    // Sale cancellation, reprint, clean-up and sales reports
    Janelas::RegistraModal<TFormCancel>(QStringLiteral("TFormCancel"));
    Janelas::RegistraModal<TFormLimpa>(QStringLiteral("TFormLimpa"));
    Janelas::RegistraModal<TFormReCupom>(QStringLiteral("TFormReCupom"));
    // The sales-by-note and cancellation reports defined in FormVenDia are registered here.
    Janelas::RegistraModal<TFormVenDia>(QStringLiteral("TFormVenDia"));
    Janelas::RegistraModal<TFormRelCan>(QStringLiteral("TFormRelCan"));
    Janelas::RegistraModal<TFormFecMes>(QStringLiteral("TFormFecMes"));
}
