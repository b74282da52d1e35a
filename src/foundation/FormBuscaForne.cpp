/*
 * Runs the supplier search dialog on a Grade. It opens with the first 20 suppliers by name, and
 * each change in Edit1 reopens the grid with up to 25 suppliers whose name contains the
 * upper-cased text. Enter in Edit1 moves to the grid, and the grid's Escolheu accepts. Whenever
 * the program hides the dialog, FormClose stores the current row's code.
 */
#include "foundation/FormBuscaForne.h"

#include "foundation/Logon.h"
#include "foundation/Shared.h"
#include "platform/Dialogs.h"

#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Cadastro;

TFormBuscaForne::TFormBuscaForne(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Busca"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Titulo(QStringLiteral("Pesquisa Fornecedor"), this));
    lay->addWidget(new QLabel(QStringLiteral("Digite Pesquisar"), this));
    Edit1 = new QLineEdit(this);
    Edit1->setToolTip(QStringLiteral("Digite o nome ou somente parte dele"));
    Maiusculas(Edit1);
    lay->addWidget(Edit1);
    DBGrid1 = new Grade({QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("ENDERECO"), QStringLiteral("CNPJ")}, this);
    lay->addWidget(DBGrid1, 1);
    resize(640, 420);

    EnterVai(Edit1, DBGrid1);
    connect(Edit1, &QLineEdit::textChanged, this, &TFormBuscaForne::Edit1Change);
    connect(DBGrid1, &Grade::Escolheu, this, &QDialog::accept);
    FormCreate();
}

void TFormBuscaForne::FormCreate()
{
    DBGrid1->Abre(QStringLiteral("Fornecedor"), QStringLiteral("Select First 20 * from Fornecedor order by nome"));
    DBGrid1->Primeira();
}

void TFormBuscaForne::Edit1Change()
{
    DBGrid1->Abre(QStringLiteral("Fornecedor"), QStringLiteral("SELECT first 25 * FROM fornecedor WHERE NOME LIKE ?"), {u'%' + Edit1->text().toUpper() + u'%'});
}

void TFormBuscaForne::FormClose()
{
    const QVariant codigo = DBGrid1->Valor(QStringLiteral("CODIGO"));
    // With no row, or an empty code, the dialog hands back "0".
    CodigoEscolhido = codigo.isNull() || codigo.toString().isEmpty() ? QStringLiteral("0") : codigo.toString();
}

void TFormBuscaForne::hideEvent(QHideEvent* e)
{
    // Every way of closing hands back the current row: there is no cancel.
    if (!e->spontaneous())
        FormClose();
    QDialog::hideEvent(e);
}
