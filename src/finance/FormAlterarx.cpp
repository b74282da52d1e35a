/*
 * Shows an existing entry in the shared entry form and, on confirm, rewrites that entry by its ID,
 * closing only when Cadastro::Tenta reports success.
 */
#include "finance/FormAlterarx.h"

#include "foundation/Cadastro.h"
#include "foundation/Logon.h"
#include "platform/Dialogs.h"

TFormAlterarx::TFormAlterarx(const LivroCaixa::Lancamento& lancamento, QWidget* parent)
    : TFormLancamentoBase(QStringLiteral(".: Alteração de Lançamento :."), true, parent), id_(lancamento.id)
{
    Mostra(LivroCaixa::Mostra(lancamento));
}

void TFormAlterarx::BitBtn1Click()
{
    if (!CamposLidos())
        return;
    if (Cadastro::Tenta([&] { return LivroCaixa::Altera(*Logon, id_, Digitado()); }))
        close();
}
