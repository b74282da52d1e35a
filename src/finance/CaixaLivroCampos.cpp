/*
 * Builds the dialog shared by the ledger entry windows: date, history, type, an optional code with
 * a button that opens the code window, and value, linked in an Enter chain that ends on Confirmar.
 * Digitado and Mostra move the field texts to and from a LivroCaixa::Digitado, and CamposLidos
 * checks the number fields. The code field, its button and the number checks exist only when
 * comCodigo is true; otherwise the dialog only shows the entry.
 */
#include "finance/CaixaLivroCampos.h"

#include "finance/FormDespesas.h"
#include "finance/PagarCampos.h"
#include "foundation/Cadastro.h"
#include "platform/Modal.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Cadastro;

TFormLancamentoBase::TFormLancamentoBase(const QString& titulo, bool comCodigo, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(titulo);
    auto* lay = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    MaskEdit1 = PagarCampos::CampoData(this);
    Edit1 = new QLineEdit(this);
    // The history is limited to kTamanhoHistorico, the same limit Le checks.
    Edit1->setMaxLength(LivroCaixa::kTamanhoHistorico);
    Edit2 = new QLineEdit(this);
    // Type takes one character, and Edit2Exit turns it into D or C.
    Edit2->setMaxLength(1);
    Edit2->setMaximumWidth(40);
    Edit4 = new QLineEdit(this);
    Edit4->setMaximumWidth(140);
    Maiusculas(Edit1);
    Maiusculas(Edit2);
    f->addRow(QStringLiteral("Data"), MaskEdit1);
    f->addRow(QStringLiteral("Historico"), Edit1);
    f->addRow(QStringLiteral("Tipo (D/C)"), Edit2);
    Edit3 = nullptr;
    SpeedButton1 = nullptr;
    if (comCodigo) {
        Edit3 = new QLineEdit(this);
        Edit3->setMaximumWidth(100);
        Maiusculas(Edit3);
        SpeedButton1 = BotaoRapido(QStringLiteral("Ver"), this);
        auto* cod = new QHBoxLayout;
        cod->addWidget(Edit3);
        cod->addWidget(SpeedButton1);
        cod->addStretch(1);
        f->addRow(QStringLiteral("Cod Desp/Cred"), cod);
        connect(SpeedButton1, &QToolButton::clicked, this, &TFormLancamentoBase::SpeedButton1Click);
    }
    f->addRow(QStringLiteral("Valor"), Edit4);
    lay->addLayout(f);
    BitBtn1 = new QPushButton(QStringLiteral("&1-Confirmar"), this);
    BitBtn2 = new QPushButton(QStringLiteral("&2-Retornar"), this);
    BitBtn1->setAutoDefault(false);
    BitBtn2->setAutoDefault(false);
    lay->addLayout(Botoes({BitBtn1, BitBtn2}));
    resize(460, 260);

    // Enter moves through the fields in this order, skipping the code field when it is absent, and
    // ends on Confirmar.
    QList<QWidget*> cadeia = {MaskEdit1, Edit1, Edit2};
    if (Edit3)
        cadeia << Edit3;
    cadeia << Edit4 << BitBtn1;
    EnterCadeia(cadeia);
    // The delete window (no code field) only shows the entry.
    if (comCodigo) {
        CampoNumero(Edit3, LivroCaixa::kLegendaCodigo, TipoNumero::Codigo);
        CampoNumero(Edit4, QStringLiteral("Valor"), TipoNumero::Dinheiro, ValoresDigitados::kFloatPositivo);
    }
    AoSair(Edit2, [this] { Edit2Exit(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, &TFormLancamentoBase::BitBtn2Click);
}

LivroCaixa::Digitado TFormLancamentoBase::Digitado() const
{
    // Without a code field the code is "0", which Le reads as no code.
    return {MaskEdit1->text(), Edit1->text(), Edit2->text(), Edit4->text(), Edit3 ? Edit3->text() : QStringLiteral("0")};
}

void TFormLancamentoBase::Mostra(const LivroCaixa::Digitado& d)
{
    MaskEdit1->setText(d.data);
    Edit1->setText(d.historico);
    Edit2->setText(d.tipo);
    Edit4->setText(d.valor);
    if (Edit3)
        Edit3->setText(d.desp);
}

bool TFormLancamentoBase::CamposLidos()
{
    // A code that is no number and a value that is no number are refused, never
    // written as 0; an empty code is none.
    return (!Edit3 || LeCampo(Edit3)) && LeCampo(Edit4, std::nullopt).has_value();
}

void TFormLancamentoBase::BitBtn2Click() { close(); }

void TFormLancamentoBase::Edit2Exit()
{
    // Any type other than D becomes C, the same split Le makes, so what the window shows is what
    // will be stored.
    if (Edit2->text().trimmed() != QLatin1String("D"))
        Edit2->setText(QStringLiteral("C"));
}

void TFormLancamentoBase::SpeedButton1Click()
{
    {
        // The code window lives only inside this block. Its choice is read from CodigoBanEscolhido
        // after the window is destroyed.
        TFormDespesas codigos(this);
        Modal::Run(codigos);
    }
    Edit3->setText(CodigoBanEscolhido);
    Edit3->setFocus();
}
