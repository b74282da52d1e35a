/*
 * Dialog that deletes one entry of customer Cliente, given the entry's number. Confirmar parses
 * the number, asks for confirmation, and calls ExcluiLancamentoConta with the customer and
 * Operador. On success it sets Excluido and accepts; Retornar rejects. The opener sets Cliente and
 * Operador before showing the dialog and reads Excluido afterwards.
 */
#include "finance/FormExcLan.h"

#include "finance/ContaCliente.h"
#include "foundation/Cadastro.h"
#include "foundation/Logon.h"
#include "platform/Dialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormExcLan::TFormExcLan(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral(".: Excluir lançamento :."));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("Esse processo é irreversível"), this));
    lay->addWidget(new QLabel(QStringLiteral("Lançamento"), this));
    Edit1 = new QLineEdit(QStringLiteral("0"), this);
    lay->addWidget(Edit1);
    BitBtn1 = new QPushButton(QStringLiteral("Confirmar"), this);
    BitBtn2 = new QPushButton(QStringLiteral("Retornar"), this);
    lay->addLayout(Cadastro::Botoes({BitBtn1, BitBtn2}));
    connect(BitBtn1, &QPushButton::clicked, this, &TFormExcLan::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormExcLan::BitBtn2Click);
}

void TFormExcLan::BitBtn1Click()
{
    bool ok = false;
    const qint64 id = Edit1->text().trimmed().toLongLong(&ok);
    // A number that is not a positive integer, such as "abc", "0" or "-3", is not reported as an
    // error. The field resets to "0" and the dialog accepts with Excluido still false, so the
    // opener sees that nothing was deleted.
    if (!ok || id <= 0) {
        Edit1->setText(QStringLiteral("0"));
        accept();
        return;
    }
    // Declining the question leaves the dialog open for another number.
    if (!Dialogs::Ask(QStringLiteral("Confirma a exclusão do lançamento %1 ?").arg(id),
                      QStringLiteral("Excluir lançamento"), false))
        return;
    const ResultadoExclusaoConta r = ExcluiLancamentoConta(*Logon, id, Cliente, Operador);
    // A refusal is shown and keeps the dialog open; Excluido stays false.
    if (!r.ok) {
        Dialogs::Notice(r.mensagem);
        return;
    }
    Excluido = true;
    accept();
}

void TFormExcLan::BitBtn2Click() { reject(); }
