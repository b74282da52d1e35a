/*
 * Asks for a free complement text and its money value. Confirmar accepts only after the value
 * passes the money field check, and any other close resets both fields to the cancel state.
 */
#include "closing/FormEscrever.h"

#include "closing/Campos.h"
#include "foundation/Cadastro.h"
#include "foundation/SharedRoutines.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormEscrever::TFormEscrever(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral(":: Complemento Produto ::"));
    auto* lay = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    Edit1 = new QLineEdit(this);
    Maiusculas(Edit1);
    Edit2 = new QLineEdit(QStringLiteral("0"), this);
    form->addRow(QStringLiteral("Complemento"), Edit1);
    form->addRow(QStringLiteral("Valor"), Edit2);
    lay->addLayout(form);
    BitBtn1 = new QPushButton(QStringLiteral("Confirmar"), this);
    lay->addWidget(BitBtn1);
    EnterMoveFoco(Edit1, Edit2);
    EnterMoveFoco(Edit2, BitBtn1);
    Cadastro::CampoNumero(Edit2, QStringLiteral("Valor"), Cadastro::TipoNumero::Dinheiro);
    SelecionaAoEntrar(Edit2);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormEscrever::BitBtn1Click);
}

void TFormEscrever::BitBtn1Click()
{
    // An add-on price that is no number is refused by name, not launched at 0.
    if (!Cadastro::LeCampo(Edit2))
        return;
    // An emptied value field is returned as "0", so the caller always reads a number.
    if (Edit2->text().trimmed().isEmpty())
        Edit2->setText(QStringLiteral("0"));
    accept();
}

void TFormEscrever::reject()
{
    // Closed without confirming: nothing is to be launched.
    Edit1->clear();
    Edit2->setText(QStringLiteral("0"));
    QDialog::reject();
}
