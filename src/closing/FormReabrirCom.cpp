/*
 * Reopens a comanda. The typed name is normalized through MesaDigitada when the field is left and
 * again on confirmation. Then its length is checked, the user confirms, and ReabreComanda runs.
 * The dialog is accepted whether or not the user agreed, so callers read Reaberta to learn the
 * outcome.
 */
#include "closing/FormReabrirCom.h"

#include "closing/Campos.h"
#include "closing/ComandaOps.h"
#include "foundation/Logon.h"
#include "platform/Dialogs.h"
#include "closing/Mesas.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormReabrirCom::TFormReabrirCom(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Reabrir Comanda"));
    auto* lay = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    Edit2 = new QLineEdit(this);
    form->addRow(QStringLiteral("Comanda"), Edit2);
    lay->addLayout(form);
    BitBtn1 = new QPushButton(QStringLiteral("Confirma"), this);
    lay->addWidget(BitBtn1);

    EnterMoveFoco(Edit2, BitBtn1);
    AoSair(Edit2, this, [this] { Edit2Exit(); });
    connect(BitBtn1, &QPushButton::clicked, this, &TFormReabrirCom::BitBtn1Click);
}

void TFormReabrirCom::Edit2Exit()
{
    Edit2->setText(MesaDigitada(Edit2->text()));
}

void TFormReabrirCom::BitBtn1Click()
{
    Edit2Exit();
    // Too long a name keeps the dialog open, with the focus on the field.
    if (Edit2->text().size() > kTamanhoNomeMesa) {
        Dialogs::Notice(kNomeMesaLongo);
        Edit2->setFocus();
        return;
    }
    if (Dialogs::Ask(QStringLiteral("Deseja reabrir essa mesa ?"), QStringLiteral("Reabrir"), true)) {
        try {
            // True only when ReabreComanda answers more than zero. A database error is shown and
            // leaves Reaberta false.
            Reaberta = ReabreComanda(Edit2->text(), *Logon) > 0;
        } catch (const SqlError& e) {
            Dialogs::Error(e.Text());
        }
    }
    accept();
}
