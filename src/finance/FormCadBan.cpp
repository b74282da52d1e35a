/*
 * Maintains cash-book accounts. A Grade lists CONTA rows, the Codigo and Nome fields mirror its
 * current row, and the buttons propose a new number, confirm an insert or rename, and delete.
 * nova_ marks a proposed number that is not yet written; moving in the grid, or Excluir while a
 * number is proposed, drops that proposal. After a successful confirm the grid is reopened and
 * positioned by account number, so the fields show stored data. When the program hides the dialog,
 * FormClose leaves the Codigo text in CodigoBanEscolhido.
 */
#include "finance/FormCadBan.h"

#include "finance/CaixaLivro.h"
#include "finance/CaixaLivroCampos.h"
#include "foundation/Logon.h"
#include "platform/Dialogs.h"

#include <QFormLayout>
#include <QHideEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Cadastro;

TFormCadBan::TFormCadBan(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral(".: Cadastra Conta Caixa :."));
    auto* lay = new QVBoxLayout(this);
    DBGrid1 = new Grade({QStringLiteral("CONTA"), QStringLiteral("NOME")}, this);
    DBGrid1->setToolTip(QStringLiteral("Arquivo com as contas"));
    lay->addWidget(DBGrid1, 1);
    auto* f = new QFormLayout;
    Edit1 = new QLineEdit(this);
    // Codigo is never typed into: it comes either from ProximaConta or from the grid row.
    Edit1->setReadOnly(true);
    Edit1->setMaximumWidth(120);
    DBEdit1 = new QLineEdit(this);
    DBEdit1->setToolTip(QStringLiteral("Nome da conta"));
    // The name is capped to the account-name length that LivroCaixa defines.
    DBEdit1->setMaxLength(LivroCaixa::kTamanhoNomeConta);
    Maiusculas(Edit1);
    Maiusculas(DBEdit1);
    f->addRow(QStringLiteral("Codigo"), Edit1);
    f->addRow(QStringLiteral("Nome"), DBEdit1);
    lay->addLayout(f);
    BitBtn1 = new QPushButton(QStringLiteral("&Nova Conta"), this);
    BitBtn1->setToolTip(QStringLiteral("Incluir nova conta"));
    BitBtn2 = new QPushButton(QStringLiteral("&Confirme"), this);
    BitBtn2->setToolTip(QStringLiteral("Confirmar lançamento/alteração"));
    BitBtn3 = new QPushButton(QStringLiteral("&Excluir"), this);
    BitBtn3->setToolTip(QStringLiteral("Excluir lançamento atual"));
    BitBtn4 = new QPushButton(QStringLiteral("&Retornar"), this);
    BitBtn4->setToolTip(QStringLiteral("Retornar ao menu principal"));
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3, BitBtn4})
        b->setAutoDefault(false);
    lay->addLayout(Botoes({BitBtn1, BitBtn2, BitBtn3, BitBtn4}));
    resize(460, 440);

    EnterVai(DBEdit1, BitBtn2);
    connect(DBGrid1, &Grade::Mudou, this, &TFormCadBan::DBGrid1Mudou);
    // The fields are refreshed before close(), so the hideEvent-driven FormClose hands back the
    // row just chosen.
    connect(DBGrid1, &Grade::Escolheu, this, [this] {
        DBGrid1Mudou();
        close();
    });
    connect(BitBtn1, &QPushButton::clicked, this, &TFormCadBan::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormCadBan::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFormCadBan::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &QDialog::close);
    FormCreate();
}

void TFormCadBan::AbreGrade()
{
    // Rows are ordered by CONTA, then ID, so accounts that share a number keep a stable order.
    DBGrid1->Abre(QStringLiteral("Conta"), QStringLiteral("select ID, CONTA, NOME from CONTA order by CONTA, ID"));
}

void TFormCadBan::MostraLinha()
{
    const QVariantMap linha = DBGrid1->Atual();
    // A null CONTA gives an empty Codigo rather than "0".
    Edit1->setText(linha.value("CONTA").isNull() ? QString() : QString::number(linha.value("CONTA").toLongLong()));
    DBEdit1->setText(linha.value("NOME").toString());
}

void TFormCadBan::FormCreate()
{
    AbreGrade();
    DBGrid1->Primeira();
    MostraLinha();
}

void TFormCadBan::DBGrid1Mudou()
{
    nova_ = false;  // moving in the list drops a new account not yet confirmed
    MostraLinha();
}

void TFormCadBan::BitBtn1Click()
{
    QList<LivroCaixa::Conta> contas;
    // If the existing accounts cannot be read, no number is proposed and nova_ keeps its old
    // value.
    try {
        contas = LivroCaixa::Contas(*Logon);
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
        return;
    }
    nova_ = true;
    // This number is only proposed; nothing is written until Confirme.
    Edit1->setText(QString::number(LivroCaixa::ProximaConta(contas)));
    DBEdit1->clear();
    DBEdit1->setFocus();
}

void TFormCadBan::BitBtn2Click()
{
    QString recusa;
    try {
        if (nova_) {
            // An unreadable Codigo falls back to 1. The number is passed by address, and on
            // success the field is set from it, so the number shown and then located is whatever
            // NovaConta left there.
            qint64 numero = CodigoDe(Edit1->text()).value_or(1);
            recusa = LivroCaixa::NovaConta(*Logon, &numero, DBEdit1->text());
            if (recusa.isEmpty()) {
                nova_ = false;
                Edit1->setText(QString::number(numero));
            }
        } else if (const QVariant id = DBGrid1->Valor(QStringLiteral("ID")); !id.isNull()) {
            if (DBEdit1->text() != DBGrid1->Valor(QStringLiteral("NOME")).toString())
                recusa = LivroCaixa::RenomeiaConta(*Logon, id.toLongLong(), DBEdit1->text());
        }
    } catch (const SqlError& e) {
        // An SQL error is handled like a refusal: a notice, with the typed fields kept.
        recusa = e.Text();
    }
    if (!recusa.isEmpty()) {
        Dialogs::Notice(recusa);
        return;
    }
    // The number is read before AbreGrade, so Posiciona can find the row just inserted or renamed
    // once the grid is reopened.
    const QString numero = Edit1->text();
    AbreGrade();
    DBGrid1->Posiciona(QStringLiteral("CONTA"), numero);
    MostraLinha();
}

void TFormCadBan::BitBtn3Click()
{
    if (nova_) {  // not written yet: nothing to delete but the proposal
        nova_ = false;
        MostraLinha();
        return;
    }
    const QVariant id = DBGrid1->Valor(QStringLiteral("ID"));
    // Nothing happens with no current row or when the user declines the question.
    if (id.isNull() || !PerguntaExclui())
        return;
    TentaExclui([&] {
        LivroCaixa::ExcluiConta(*Logon, id.toLongLong());
        return QString();
    });
    // The grid is reopened and the fields refreshed whatever TentaExclui reports.
    AbreGrade();
    MostraLinha();
}

// While a new account is pending, this is the proposed number, which is not yet written.
void TFormCadBan::FormClose() { CodigoBanEscolhido = Edit1->text(); }

void TFormCadBan::hideEvent(QHideEvent* e)
{
    // Spontaneous hides such as minimizing do not record a choice.
    if (!e->spontaneous())
        FormClose();
    QDialog::hideEvent(e);
}
