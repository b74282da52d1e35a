/*
 * Lets a master user open the correction window for one product's stock card rows. The product
 * code is normalised and looked up when the code field is left, or chosen through Localizar.
 * Confirma first checks the name and password through Correcao::Autoriza, then reads the period,
 * and only then opens TFormAltLan2 with the code, both dates and the operator's name.
 */
#include "stock_reports/FormAltLan.h"

#include "foundation/Cadastro.h"
#include "foundation/Logon.h"
#include "foundation/ProdutoCodigo.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"
#include "stock_reports/CamposEstoque.h"
#include "stock_reports/Correcao.h"
#include "stock_reports/FormAltLan2.h"
#include "stock_reports/Movimentos.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormAltLan::TFormAltLan(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Altera Lançamento"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Cadastro::Titulo(QStringLiteral("Alterar Lancamentos"), this));
    auto* f = new QFormLayout;
    Edit1 = new QLineEdit(this);
    Edit1->setMaxLength(14);
    Cadastro::Maiusculas(Edit1);
    BitBtn1 = new QPushButton(QStringLiteral("&Localizar"), this);
    auto* cod = new QHBoxLayout;
    cod->addWidget(Edit1);
    cod->addWidget(BitBtn1);
    f->addRow(QStringLiteral("Codigo Produto"), cod);
    Edit2 = new QLineEdit(this);
    Edit2->setReadOnly(true);
    f->addRow(QStringLiteral("Nome"), Edit2);
    MaskEdit1 = CamposEstoque::Data(this);
    MaskEdit2 = CamposEstoque::Data(this);
    auto* per = new QHBoxLayout;
    per->addWidget(MaskEdit1);
    per->addWidget(new QLabel(QStringLiteral("a"), this));
    per->addWidget(MaskEdit2);
    per->addStretch();
    f->addRow(QStringLiteral("Periodo"), per);
    f->addRow(new QLabel(QStringLiteral("Essa operação, necessita de \nsenha MASTER"), this));
    Edit3 = new QLineEdit(this);
    Cadastro::Maiusculas(Edit3);
    Edit4 = new QLineEdit(this);
    Edit4->setEchoMode(QLineEdit::Password);
    Cadastro::Maiusculas(Edit4);
    f->addRow(QStringLiteral("Nome"), Edit3);
    f->addRow(QStringLiteral("Senha"), Edit4);
    lay->addLayout(f);
    BitBtn2 = new QPushButton(QStringLiteral("&Confirma"), this);
    BitBtn3 = new QPushButton(QStringLiteral("&Sair"), this);
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3})
        b->setAutoDefault(false);
    lay->addLayout(Cadastro::Botoes({BitBtn2, BitBtn3}));
    Cadastro::EnterCadeia({Edit1, MaskEdit1, MaskEdit2, Edit3, Edit4, BitBtn2});
    // Entering the code field clears the name and password, so a new product needs authorization
    // again.
    CamposEstoque::AoEntrar(Edit1, [this] {
        Edit3->clear();
        Edit4->clear();
    });
    Cadastro::AoSair(Edit1, [this] { Edit1Exit(); });
    connect(BitBtn1, &QPushButton::clicked, this, &TFormAltLan::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormAltLan::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormAltLan::MostraProduto(const QString& codigo)
{
    CamposEstoque::Executa([&] {
        // An unknown code clears both the code and the name.
        const std::optional<ProdutoEstoque> p = LeProdutoEstoque(*Logon, codigo);
        Edit1->setText(p ? p->codigo : QString());
        Edit2->setText(p ? p->nome : QString());
    });
}

// The typed code is normalised by ProdutoCodigo::SeisDigitos before the lookup.
void TFormAltLan::Edit1Exit() { MostraProduto(ProdutoCodigo::SeisDigitos(Edit1->text())); }

void TFormAltLan::BitBtn1Click()
{
    const QString codigo = CamposEstoque::EscolheProduto(this);
    if (codigo.isEmpty())
        return;  // nothing chosen: the fields stay as they were
    MostraProduto(codigo);
    MaskEdit1->setFocus();
}

void TFormAltLan::BitBtn2Click()
{
    bool autorizado = false;
    // When Executa reports failure, the click ends here and the password is kept.
    if (!CamposEstoque::Executa([&] { autorizado = Correcao::Autoriza(*Logon, Edit3->text(), Edit4->text()); }))
        return;
    // The password is cleared whether or not the user was authorized.
    Edit4->clear();
    if (!autorizado) {
        Dialogs::Notice(Correcao::kNaoAutorizado);
        return;
    }
    QDate de, ate;
    if (!CamposEstoque::LePeriodo(MaskEdit1, MaskEdit2, &de, &ate))
        return;
    // The code passed is whatever the code field now shows, which is empty after an unknown
    // product.
    TFormAltLan2 f(Edit1->text(), de, ate, Edit3->text().trimmed(), this);
    Modal::Run(f);
}
