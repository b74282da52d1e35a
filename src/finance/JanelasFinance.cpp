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

void RegistraJanelasFinance()
{
    using Janelas::RegistraModal;
    // Payables
    RegistraModal<TFormCadDupX>("TFormCadDupX");
    RegistraModal<TFormBusDupX>("TFormBusDupX");
    const auto relatorioPagar = [](const char* classe, Pagar::Relatorio r) {
        Janelas::Registra(QString::fromLatin1(classe), [r](QWidget* parent) {
            TFormRelPagarX f(r, parent);
            Modal::Run(f);
        });
    };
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
}
