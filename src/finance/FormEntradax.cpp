/*
 * Entry form that inserts cash-book entries into ContaAtual, one after another. It opens with
 * today's date, type "D" and both numeric fields at zero. After each accepted insert, only the
 * text and the two numbers reset.
 */
#include "finance/FormEntradax.h"

#include "foundation/Logon.h"
#include "foundation/PtBr.h"
#include "platform/Dialogs.h"
#include "platform/Relogio.h"

#include <QDate>
#include <QLineEdit>

TFormEntradax::TFormEntradax(QWidget* parent)
    : TFormLancamentoBase(QStringLiteral(".: Incluir Lançamento :."), true, parent)
{
    FormCreate();
}

void TFormEntradax::FormCreate()
{
    Mostra({PtBr::FormatDate(Relogio::Hoje()), QString(), QStringLiteral("D"), QStringLiteral("0"), QStringLiteral("0")});
}

void TFormEntradax::BitBtn1Click()
{
    if (!CamposLidos())
        return;
    QString recusa;
    try {
        // A refusal comes back as text, or kErroPreenchimento on SqlError. Either one leaves every
        // field as typed so it can be corrected.
        recusa = LivroCaixa::Insere(*Logon, ContaAtual, Digitado());
    } catch (const SqlError&) {
        recusa = LivroCaixa::kErroPreenchimento;
    }
    if (!recusa.isEmpty()) {
        Dialogs::Notice(recusa);
        return;
    }
    // Date and type stay for the next entry, and focus goes back to the date.
    Edit1->clear();
    Edit3->setText(QStringLiteral("0"));
    Edit4->setText(QStringLiteral("0"));
    MaskEdit1->setFocus();
}
