/*
 * Edits the minimum consumption charge. The field opens with the current value from
 * TextoConsumacao, and Confirmar checks it as money, stores it through GravaConsumacao and closes
 * only when that store gives no refusal.
 */
#include "closing/FormConsumacao.h"

#include "closing/Campos.h"
#include "foundation/Cadastro.h"
#include "platform/Dialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormConsumacao::TFormConsumacao(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral(":: Consumação Minima ::"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("Informar Valor da Consumação Minima"), this));
    lay->addWidget(new QLabel(QStringLiteral("Valor"), this));
    Edit1 = new QLineEdit(TextoConsumacao(), this);
    lay->addWidget(Edit1);
    lay->addWidget(new QLabel(QStringLiteral("Deixe o valor 0 (zero) para não cobrar consumação"), this));
    BitBtn1 = new QPushButton(QStringLiteral("&Confirmar"), this);
    lay->addWidget(BitBtn1);

    EnterMoveFoco(Edit1, BitBtn1);
    Cadastro::CampoNumero(Edit1, QStringLiteral("Valor"), Cadastro::TipoNumero::Dinheiro);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormConsumacao::BitBtn1Click);
}

void TFormConsumacao::BitBtn1Click()
{
    // Read by the one field rule first: text that is no number is refused by name.
    if (!Cadastro::LeCampo(Edit1))
        return;
    // A refusal keeps the window open with the focus back on the field.
    if (const QString recusa = GravaConsumacao(Edit1->text()); !recusa.isEmpty()) {
        Dialogs::Notice(recusa);
        Edit1->setFocus();
        return;
    }
    // The stored value is read back into the field, so the field shows it as it was kept.
    Edit1->setText(TextoConsumacao());
    accept();
}
