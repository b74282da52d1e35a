/*
 * Records one stock movement for a product. Leaving the product field loads its name, cost, price
 * and supplier and the current balance into estoqueAntes; the movement code "0" (exit) or "1"
 * (entry) then shows or hides the cost, price, supplier and validity fields and sets entrada_.
 * Leaving the cost can derive the sale price from the margin. Confirm checks the amounts, passes
 * the typed texts with today's date to ConfirmaMovEst, and clears the item fields for the next
 * one; the NF button opens the invoice entry dialog instead.
 */
#include "stock_reports/FormMovEst.h"

#include "foundation/Cadastro.h"
#include "foundation/Logon.h"
#include "foundation/ProdutoCodigo.h"
#include "foundation/PtBr.h"
#include "platform/Dialogs.h"
#include "platform/Relogio.h"
#include "stock_reports/CamposEstoque.h"
#include "foundation/EstoqueFicha.h"
#include "stock_reports/FormNFEntrada.h"
#include "stock_reports/Movimentos.h"
#include "platform/Modal.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TFormMovEst::TFormMovEst(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Movimenta Estoque"));
    auto* lay = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    // Puts a label in column 0, the field in 1 and up to two extras in columns 2 and 3 of row r.
    auto linha = [&](int r, const QString& rotulo, QWidget* w, QWidget* extra = nullptr, QWidget* extra2 = nullptr) {
        g->addWidget(new QLabel(rotulo, this), r, 0);
        g->addWidget(w, r, 1);
        if (extra)
            g->addWidget(extra, r, 2);
        if (extra2)
            g->addWidget(extra2, r, 3);
    };
    Edit1 = new QLineEdit(this);
    Edit1->setMaxLength(14);
    Cadastro::Maiusculas(Edit1);
    CamposEstoque::LarguraCodigo(Edit1);
    SpeedButton1 = Cadastro::BotaoRapido(QStringLiteral("..."), this);
    LabelNome = new QLabel(this);
    linha(0, QStringLiteral("Produto"), Edit1, SpeedButton1, LabelNome);
    LabelComposicao = new QLabel(this);
    // Row 1, column 3: the composition notice sits under the product name.
    g->addWidget(LabelComposicao, 1, 3);
    MaskEdit1 = CamposEstoque::Data(this);
    linha(2, QStringLiteral("Data"), MaskEdit1);
    Edit2 = new QLineEdit(this);
    Edit2->setMaxLength(120);
    Cadastro::Maiusculas(Edit2);
    g->addWidget(new QLabel(QStringLiteral("Historico"), this), 3, 0);
    g->addWidget(Edit2, 3, 1, 1, 3);
    MaskEdit2 = new QLineEdit(this);
    // A one-digit mask for the movement code.
    Cadastro::CampoMascara(MaskEdit2, QStringLiteral("9;_"));
    MaskEdit2->setMaximumWidth(40);
    LabelMovimento = new QLabel(QStringLiteral("(0) Saida / (1) Entrada"), this);
    linha(4, QStringLiteral("Cod Movimento"), MaskEdit2, LabelMovimento);
    Edit3 = new QLineEdit(this);
    linha(5, QStringLiteral("Quantidade"), Edit3);
    Edit4 = new QLineEdit(this);
    linha(6, QStringLiteral("Custo"), Edit4);
    Edit5 = new QLineEdit(this);
    linha(7, QStringLiteral("Venda"), Edit5);
    Edit6 = new QLineEdit(this);
    SpeedButton2 = Cadastro::BotaoRapido(QStringLiteral("..."), this);
    LabelFornecedor = new QLabel(this);
    linha(8, QStringLiteral("Fornecedor"), Edit6, SpeedButton2, LabelFornecedor);
    MaskEdit3 = CamposEstoque::Data(this);
    linha(9, QStringLiteral("Validade"), MaskEdit3);
    Edit7 = new QLineEdit(QStringLiteral("0"), this);
    Edit7->setMaximumWidth(60);
    linha(10, QStringLiteral("Calcular Preço Venda"), Edit7, new QLabel(QStringLiteral("%"), this));
    LabelEstoque = new QLabel(QStringLiteral("0.0"), this);
    linha(11, QStringLiteral("Estoque Atual"), LabelEstoque);
    lay->addLayout(g);
    BitBtn1 = new QPushButton(QStringLiteral("&Confirme"), this);
    BitBtn3 = new QPushButton(QStringLiteral("&Nao Confirmar"), this);
    BitBtn2 = new QPushButton(QStringLiteral("&Retornar"), this);
    BitBtn4 = new QPushButton(this);
    lay->addLayout(Cadastro::Botoes({BitBtn1, BitBtn3, BitBtn4, BitBtn2}));
    // No button turns default, so Enter in a field is left to the Enter chains below instead of
    // clicking one.
    for (QPushButton* b : {BitBtn1, BitBtn3, BitBtn2, BitBtn4})
        b->setAutoDefault(false);

    // Enter moves product, date, history, movement code and quantity in this order.
    Cadastro::EnterCadeia({Edit1, MaskEdit1, Edit2, MaskEdit2, Edit3});
    // After the quantity, an exit ("0") skips cost and price and goes to Confirme.
    Cadastro::EnterFaz(Edit3, [this] { (MaskEdit2->text() == QLatin1String("0") ? static_cast<QWidget*>(BitBtn1) : Edit4)->setFocus(); });
    Cadastro::EnterCadeia({Edit4, Edit5, Edit6});
    // After the supplier, only an entry goes on to the validity date.
    Cadastro::EnterFaz(Edit6, [this] { (MaskEdit2->text() == QLatin1String("1") ? static_cast<QWidget*>(MaskEdit3) : BitBtn1)->setFocus(); });
    Cadastro::EnterVai(MaskEdit3, BitBtn1);
    Cadastro::CampoNumero(Edit3, QStringLiteral("Quantidade"), Cadastro::TipoNumero::Quantidade);
    Cadastro::CampoNumero(Edit4, QStringLiteral("Custo"), Cadastro::TipoNumero::Dinheiro, ValoresDigitados::kPrecoUnitario);
    Cadastro::CampoNumero(Edit5, QStringLiteral("Venda"), Cadastro::TipoNumero::Dinheiro, ValoresDigitados::kPrecoUnitario);
    // Each amount field is checked as a number in its own range; the margin field uses
    // kFaixaMargem.
    Cadastro::CampoNumero(Edit7, QStringLiteral("Calcular Preço Venda"), Cadastro::TipoNumero::Percentual, kFaixaMargem);

    CamposEstoque::AoEntrar(Edit1, [this] { Edit1Enter(); });
    CamposEstoque::AoEntrar(Edit6, [this] { SpeedButton2->setVisible(true); });
    Cadastro::AoSair(Edit1, [this] { Edit1Exit(); });
    Cadastro::AoSair(MaskEdit2, [this] { MaskEdit2Exit(); });
    Cadastro::AoSair(Edit4, [this] { Edit4Exit(); });
    Cadastro::AoSair(Edit6, [this] { Edit6Exit(); });
    connect(SpeedButton1, &QToolButton::clicked, this, &TFormMovEst::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TFormMovEst::SpeedButton2Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormMovEst::BitBtn1Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFormMovEst::BitBtn3Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn4, &QPushButton::clicked, this, &TFormMovEst::BitBtn4Click);
    // Tables are closed however the dialog ends.
    connect(this, &QDialog::finished, [] { Logon->FechaTabelas(); });
    FormCreate();
}

void TFormMovEst::FormCreate()
{
    for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4, Edit5, MaskEdit1, MaskEdit2, MaskEdit3})
        e->clear();
    // The two-line caption is written with "\r" and turned into a newline for the button.
    BitBtn4->setText(QStringLiteral("NF Entrada\rVarios Itens").replace(QLatin1Char('\r'), QLatin1Char('\n')));
}

void TFormMovEst::Edit1Enter()
{
    // Entering the product field resets what belonged to the previous product: supplier,
    // composition note, balance, and validity disabled until an entry is chosen.
    SpeedButton2->setVisible(false);
    Edit6->clear();
    LabelFornecedor->clear();
    MaskEdit3->setEnabled(false);
    LabelComposicao->clear();
    LabelEstoque->setText(QStringLiteral("0.0"));
    for (QWidget* w : {static_cast<QWidget*>(MaskEdit2), static_cast<QWidget*>(Edit4), static_cast<QWidget*>(Edit5)})
        w->setEnabled(true);
}

void TFormMovEst::Edit1Exit()
{
    // The typed code is rewritten by ProdutoCodigo::SeisDigitos before lookup, and the form shows
    // the rewritten code.
    Edit1->setText(ProdutoCodigo::SeisDigitos(Edit1->text()));
    LabelMovimento->setText(QStringLiteral("0) Saida / (1) Entrada"));
    // Until a movement code is left, the movement counts as an exit.
    entrada_ = false;
    // The validity belongs to the product it was typed for: never to the next one.
    for (QLineEdit* e : {Edit2, Edit3, Edit4, Edit5, MaskEdit1, MaskEdit2, MaskEdit3})
        e->clear();
    // No code: the focus goes to Retornar and nothing is read.
    if (Edit1->text().isEmpty()) {
        BitBtn2->setFocus();
        return;
    }
    // An unknown code leaves the name blank and the cleared fields empty, but the balance is still
    // read.
    const std::optional<ProdutoEstoque> p = CamposEstoque::ProdutoDoCampo(Edit1);
    LabelNome->setText(p ? p->nome : QString());
    if (p) {
        Edit4->setText(CamposEstoque::Quantia(p->custo));
        Edit5->setText(CamposEstoque::Quantia(p->valor));
        Edit6->setText(QString::number(p->fornecedor));
        LabelComposicao->setText(p->composicao ? QStringLiteral("Esse Produto é Composição") : QString());
    }
    // estoqueAntes keeps the balance read for this code.
    CamposEstoque::Executa([this] {
        estoqueAntes = EstoqueFicha::Saldo(*Logon, Edit1->text());
        LabelEstoque->setText(EstoqueFicha::SaldoTexto(estoqueAntes));
    });
}

void TFormMovEst::SpeedButton1Click()
{
    CamposEstoque::EscolheProdutoPara(Edit1, this);
    // The name is cleared and filled again when the focus leaves the product field.
    LabelNome->clear();
    Edit1->setFocus();
}

void TFormMovEst::MaskEdit2Exit()
{
    const QString c = MaskEdit2->text().trimmed();
    const bool entrada = c == QLatin1String("1");
    // Only "0" and "1" are taken; anything else keeps the focus in the field and leaves entrada_
    // as it was.
    if (!entrada && c != QLatin1String("0")) {
        MaskEdit2->setFocus();
        return;
    }
    entrada_ = entrada;
    LabelMovimento->setText(entrada ? QStringLiteral("Entrada") : QStringLiteral("Saida"));
    // An entry enables validity and shows cost, price and supplier; an exit hides them.
    MaskEdit3->setEnabled(entrada);
    for (QWidget* w : {static_cast<QWidget*>(Edit4), static_cast<QWidget*>(Edit5), static_cast<QWidget*>(Edit6),
                       static_cast<QWidget*>(LabelFornecedor)})
        w->setVisible(entrada);
    SpeedButton2->setVisible(entrada);
}

void TFormMovEst::Edit4Exit()
{
    // A cost that is no number has just been refused by its own field.
    if (!Cadastro::RecusaCampo(Edit4).isEmpty())
        return;
    // The refusals name their field: the margin's, or the cost's when the margin needs one.
    if (const QString r = Cadastro::RecusaCampo(Edit7); !r.isEmpty()) {
        Dialogs::Notice(r);
        return;
    }
    // A blank or zero margin leaves the price alone.
    const std::optional<Decimal> pct = Cadastro::ValorCampo(Edit7);
    if (!pct || pct->IsZero())
        return;  // no margin: the price stays as typed or loaded
    // A cost that cannot be read stops here without a message.
    const std::optional<Decimal> custo = Cadastro::LeCampo(Edit4, std::nullopt);
    if (!custo)
        return;
    // A price the sale price field would refuse is refused here, by its name.
    const Decimal preco = PrecoComMargem(*custo, *pct);
    if (const QString r = ValoresDigitados::ConfereFaixa(Cadastro::LegendaCampo(Edit5), preco,
                                                          Cadastro::FaixaCampo(Edit5).value_or(ValoresDigitados::kPositivo));
        !r.isEmpty()) {
        Dialogs::Notice(r);
        return;
    }
    Edit5->setText(CamposEstoque::Quantia(preco));
}

void TFormMovEst::Edit6Exit()
{
    // A blank supplier becomes "0" before its name is looked up.
    if (Edit6->text().trimmed().isEmpty())
        Edit6->setText(QStringLiteral("0"));
    CamposEstoque::MostraFornecedor(Edit6, LabelFornecedor, Edit6->text());
}

void TFormMovEst::SpeedButton2Click()
{
    CamposEstoque::MostraFornecedor(Edit6, LabelFornecedor, CamposEstoque::EscolheFornecedor(this));
}

void TFormMovEst::BitBtn1Click()
{
    // Each amount is refused in its own field, the focus there; the cost and price
    // are typed only for an entry.
    if (!Cadastro::LeCampo(Edit3, std::nullopt))
        return;
    // For an entry, cost and price must also be readable; each refusal stays in its own field.
    if (MaskEdit2->text().trimmed() == QLatin1String("1") && (!Cadastro::LeCampo(Edit4) || !Cadastro::LeCampo(Edit5)))
        return;
    SpeedButton2->setVisible(false);
    // The raw texts go to ConfirmaMovEst, not the values read above.
    DadosMovEst d{Edit1->text(), MaskEdit1->text(), Edit2->text(), MaskEdit2->text(), Edit3->text(),
                  Edit4->text(), Edit5->text(), MaskEdit3->text()};
    QString recusa;
    // When Executa reports a failure, every field keeps what was typed.
    if (!CamposEstoque::Executa([&] { recusa = ConfirmaMovEst(*Logon, d, Relogio::Hoje()); }))
        return;
    // Date and history are copied back from d, so whatever ConfirmaMovEst left there shows in the
    // form even on a refusal.
    MaskEdit1->setText(d.data);
    Edit2->setText(d.historico);
    if (!recusa.isEmpty()) {
        Dialogs::Notice(recusa);
        return;
    }
    // History, movement code and supplier stay for the next item; the product, amounts, date and
    // validity are cleared.
    for (QLineEdit* e : {Edit1, Edit3, Edit4, Edit5, MaskEdit1, MaskEdit3})
        e->clear();
    Edit1->setFocus();
}

void TFormMovEst::BitBtn3Click()
{
    // Clears every typed field, history and movement code included; the supplier and the labels
    // stay.
    for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4, Edit5, MaskEdit1, MaskEdit2, MaskEdit3})
        e->clear();
    Edit1->setFocus();
}

void TFormMovEst::BitBtn4Click()
{
    // The invoice dialog runs modally on top of this one and is destroyed when it returns.
    TFormNFEntrada nf(this);
    Modal::Run(nf);
}
