/*
 * Shows one cash-book entry with its fields read-only and, after the question, deletes it by the
 * ID kept at construction.
 */
#include "finance/FormExcluirx.h"

#include "foundation/Cadastro.h"
#include "foundation/Logon.h"
#include "platform/Dialogs.h"

#include <QLineEdit>

TFormExcluirx::TFormExcluirx(const LivroCaixa::Lancamento& lancamento, QWidget* parent)
    : TFormLancamentoBase(QStringLiteral(".: Exclusão de Lançamento :."), false, parent), id_(lancamento.id)
{
    Mostra(LivroCaixa::Mostra(lancamento));
    for (QLineEdit* e : {MaskEdit1, Edit1, Edit2, Edit4})
        e->setReadOnly(true);
}

void TFormExcluirx::BitBtn1Click()
{
    if (Cadastro::PerguntaExclui())
        Cadastro::Tenta([&] { return LivroCaixa::Exclui(*Logon, id_) ? QString() : LivroCaixa::kLancamentoExcluido; });
    // The form closes whether or not the user confirmed.
    close();
}
