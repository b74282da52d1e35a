/*
 * Builds the dialog that adds an item to purchase order pedido_: a product code with lookup,
 * quantity, cost, and the ICMS and IPI rates. Leaving the code, or picking a product, fills in the
 * name, the previous cost and the supplier. Confirmar checks each amount in its own field, then
 * passes the five texts to Compras::GravaItem with substitui_. The dialog closes only when the
 * save succeeds without a refusal.
 */
#include "stock_reports/FormInsItens.h"

#include "foundation/Cadastro.h"
#include "foundation/Logon.h"
#include "foundation/ProdutoCodigo.h"
#include "platform/Dialogs.h"
#include "stock_reports/CamposEstoque.h"
#include "stock_reports/Movimentos.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TFormInsItens::TFormInsItens(int pedido, QWidget* parent)
    : TFormInsItens(pedido, QStringLiteral(".: Inserir Itens :."), QStringLiteral("Inserir Itens no Pedido"), parent)
{
}

TFormInsItens::TFormInsItens(int pedido, const QString& caption, const QString& heading, QWidget* parent)
    : QDialog(parent), pedido_(pedido)
{
    setWindowTitle(caption);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Cadastro::Titulo(heading, this));
    auto* f = new QFormLayout;
    Edit1 = new QLineEdit(this);
    Edit1->setMaxLength(14);
    Cadastro::Maiusculas(Edit1);
    CamposEstoque::LarguraCodigo(Edit1);
    SpeedButton1 = Cadastro::BotaoRapido(QStringLiteral("..."), this);
    LabelNome = new QLabel(this);
    auto* cod = new QHBoxLayout;
    cod->addWidget(Edit1);
    cod->addWidget(SpeedButton1);
    cod->addWidget(LabelNome, 1);
    f->addRow(QStringLiteral("Produto"), cod);
    Edit2 = new QLineEdit(this);
    Edit3 = new QLineEdit(this);
    Edit4 = new QLineEdit(this);
    Edit5 = new QLineEdit(this);
    f->addRow(QStringLiteral("Quantidade"), Edit2);
    f->addRow(QStringLiteral("Custo"), Edit3);
    f->addRow(QStringLiteral("Aliq ICMS"), Edit4);
    f->addRow(QStringLiteral("Aliq IPI"), Edit5);
    lay->addLayout(f);
    auto* obs = new QGroupBox(QStringLiteral("| Observação |"), this);
    auto* fo = new QFormLayout(obs);
    LabelCustoAnterior = new QLabel(obs);
    LabelFornecedor = new QLabel(obs);
    fo->addRow(QStringLiteral("Custo Anterior"), LabelCustoAnterior);
    fo->addRow(QStringLiteral("Fornecedor"), LabelFornecedor);
    lay->addWidget(obs);
    BitBtn1 = new QPushButton(QStringLiteral("Confirmar"), this);
    BitBtn2 = new QPushButton(QStringLiteral("Retornar"), this);
    // Neither button is auto-default, so Enter does not press a button just because it last had
    // focus.
    BitBtn1->setAutoDefault(false);
    BitBtn2->setAutoDefault(false);
    lay->addLayout(Cadastro::Botoes({BitBtn1, BitBtn2}));
    Cadastro::EnterCadeia({Edit1, Edit2, Edit3, Edit4, Edit5, BitBtn1});
    // Both rates share one range that stops at 100.
    const ValoresDigitados::Faixa aliquota{false, Decimal::FromInt(100), 0};
    Cadastro::CampoNumero(Edit2, QStringLiteral("Quantidade"), Cadastro::TipoNumero::Quantidade);
    Cadastro::CampoNumero(Edit3, QStringLiteral("Custo"), Cadastro::TipoNumero::Dinheiro, ValoresDigitados::kPrecoUnitario);
    Cadastro::CampoNumero(Edit4, QStringLiteral("Aliq ICMS"), Cadastro::TipoNumero::Percentual, aliquota);
    Cadastro::CampoNumero(Edit5, QStringLiteral("Aliq IPI"), Cadastro::TipoNumero::Percentual, aliquota);
    Cadastro::AoSair(Edit1, [this] { Edit1Exit(); });
    // Quantity, cost and rates keep what was typed: the save refuses one that is
    // no number with its message instead of writing 0.
    connect(SpeedButton1, &QToolButton::clicked, this, &TFormInsItens::SpeedButton1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormInsItens::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormInsItens::Edit1Exit()
{
    // ProdutoDoCampo decides what to do with a blank or unknown code; with no product, the labels
    // keep their previous text.
    const std::optional<ProdutoEstoque> p = CamposEstoque::ProdutoDoCampo(Edit1);
    if (!p)
        return;
    CamposEstoque::Executa([&] {
        // The field gets the register's form of the code, which can differ from what was typed.
        Edit1->setText(p->codigo);
        LabelNome->setText(p->nome);
        LabelCustoAnterior->setText(p->custo.Format(2));
        // A supplier without a name shows blank.
        LabelFornecedor->setText(NomeFornecedor(*Logon, p->fornecedor).value_or(QString()));
    });
}

void TFormInsItens::SpeedButton1Click()
{
    CamposEstoque::EscolheProdutoPara(Edit1, this);
    // The lookup runs right away instead of waiting for focus to leave the code field.
    Edit1Exit();
}

void TFormInsItens::BitBtn1Click()
{
    // Each amount is refused in its own field, the focus there; blank rates are none.
    if (!Cadastro::LeCampo(Edit2, std::nullopt) || !Cadastro::LeCampo(Edit3, std::nullopt) || !Cadastro::LeCampo(Edit4) ||
        !Cadastro::LeCampo(Edit5))
        return;
    QString recusa;
    // GravaItem answers with a refusal text; ok with an empty text means the item was saved.
    const bool ok = CamposEstoque::Executa([&] {
        recusa = Compras::GravaItem(*Logon, pedido_,
                                    {Edit1->text(), Edit2->text(), Edit3->text(), Edit4->text(), Edit5->text()},
                                    substitui_);
    });
    if (ok && recusa.isEmpty()) {
        accept();
        return;
    }
    // When Executa failed and no refusal text came, no notice is shown here and the focus just
    // goes back to the code.
    if (!recusa.isEmpty())
        Dialogs::Notice(recusa);
    Edit1->setFocus();
}
