#include "finance/FormCadDupX.h"

#include "finance/FormBusDupX.h"
#include "finance/PagarCampos.h"
#include "foundation/Acesso.h"
#include "foundation/Cadastro.h"
#include "foundation/KeyHook.h"
#include "foundation/Logon.h"
#include "foundation/Shared.h"
#include "foundation/Startup.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Cadastro;

namespace {
const QString kNaoAutorizado = QStringLiteral("     Usuario não autorizado      ");
}

TFormCadDupX::TFormCadDupX(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Arquivo de Duplicatas"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Titulo(QStringLiteral("Contas a Pagar"), this));

    auto* g = new QGridLayout;
    const auto rotulo = [&](const QString& texto, int linha) { g->addWidget(new QLabel(texto, this), linha, 0); };
    Edit1 = new QLineEdit(this);
    Edit1->setToolTip(QStringLiteral("Informe o numero do titulo"));
    Edit1->setMaxLength(Pagar::kTamanhoDuplicata);
    SpeedButton1 = BotaoRapido(QStringLiteral("F9/"), this);
    SpeedButton1->setToolTip(QStringLiteral("Localizar duplicata no arquivo"));
    Edit2 = new QLineEdit(this);
    Edit2->setToolTip(QStringLiteral("Informe "));
    SpeedButton2 = BotaoRapido(QStringLiteral("..."), this);
    SpeedButton2->setToolTip(QStringLiteral("Localizar fornecedor no arquivo"));
    Edit3 = new QLineEdit(this);
    Edit3->setToolTip(QStringLiteral("Informe o nome do fornecedor"));
    MaskEdit1 = PagarCampos::CampoData(this, true);
    MaskEdit1->setToolTip(QStringLiteral("Data da emissão do titulo"));
    MaskEdit2 = PagarCampos::CampoData(this, true);
    MaskEdit2->setToolTip(QStringLiteral("Vencimento do Titulo"));
    MaskEdit3 = PagarCampos::CampoData(this, true);
    Edit4 = new QLineEdit(this);
    Edit5 = new QLineEdit(this);
    for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4, Edit5})
        Maiusculas(e);

    rotulo(QStringLiteral("Duplicata"), 0);
    g->addWidget(Edit1, 0, 1);
    g->addWidget(SpeedButton1, 0, 2);
    rotulo(QStringLiteral("Codigo"), 1);
    g->addWidget(Edit2, 1, 1);
    g->addWidget(SpeedButton2, 1, 2);
    rotulo(QStringLiteral("Fornecedor"), 2);
    g->addWidget(Edit3, 2, 1, 1, 2);
    rotulo(QStringLiteral("Emissao"), 3);
    g->addWidget(MaskEdit1, 3, 1);
    rotulo(QStringLiteral("Vencimento"), 4);
    g->addWidget(MaskEdit2, 4, 1);
    rotulo(QStringLiteral("Baixa"), 5);
    g->addWidget(MaskEdit3, 5, 1);
    rotulo(QStringLiteral("Valor"), 6);
    g->addWidget(Edit4, 6, 1);
    rotulo(QStringLiteral("Juros"), 7);
    g->addWidget(Edit5, 7, 1);
    g->setColumnStretch(1, 1);
    lay->addLayout(g);

    BitBtn5 = new QPushButton(QStringLiteral("&Excluir"), this);
    BitBtn2 = new QPushButton(QStringLiteral("F6/&Baixar"), this);
    BitBtn2->setToolTip(QStringLiteral("Baixar titulo"));
    BitBtn3 = new QPushButton(QStringLiteral("F7/Con&firmar"), this);
    BitBtn3->setToolTip(QStringLiteral("Confirmar cadastro/alteração"));
    BitBtn4 = new QPushButton(QStringLiteral("F8/&Retornar"), this);
    BitBtn4->setToolTip(QStringLiteral("Retornar ao menu principal"));
    for (QPushButton* b : {BitBtn5, BitBtn2, BitBtn3, BitBtn4})
        b->setAutoDefault(false);
    lay->addLayout(Botoes({BitBtn5, BitBtn2, BitBtn3, BitBtn4}));
    resize(560, 380);

    EnterCadeia({Edit1, Edit2, Edit3, MaskEdit1, MaskEdit2, MaskEdit3, Edit4, Edit5, BitBtn3});
    CampoNumero(Edit4, QStringLiteral("Valor"), TipoNumero::Dinheiro);
    CampoNumero(Edit5, QStringLiteral("Juros"), TipoNumero::Dinheiro, ValoresDigitados::kDinheiroComSinal);
    AoSair(Edit1, [this] { Edit1Exit(); });
    AoSair(Edit2, [this] { Edit2Exit(); });
    connect(Edit1, &QLineEdit::textEdited, this, [this] { AtualizaExcluir(); });
    connect(SpeedButton1, &QToolButton::clicked, this, &TFormCadDupX::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TFormCadDupX::SpeedButton2Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormCadDupX::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFormCadDupX::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TFormCadDupX::BitBtn4Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TFormCadDupX::BitBtn5Click);
    FormCreate();
}

TFormCadDupX::~TFormCadDupX() = default;

void TFormCadDupX::FormCreate()
{
    // The handler outlives the window until the opener installs its own: it holds
    // the window weakly and does nothing once the window is closed or gone.
    QPointer<TFormCadDupX> janela(this);
    KeyHook::Instala([janela](int key) {
        if (key == Qt::Key_F2) {
            Startup::IniciaCalculadora();
            return;
        }
        if (janela && janela->isVisible())
            janela->AppMessage(key);
    });
    Limpa();
    vazios_ = exibidos_;
}

void TFormCadDupX::AppMessage(int key)
{
    // Keys typed into a window opened from this one are that window's.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != this)
        return;
    switch (key) {
    case Qt::Key_F6:
        BitBtn2Click();
        break;
    case Qt::Key_F7:
        BitBtn3Click();
        break;
    case Qt::Key_F8:
        BitBtn4Click();
        break;
    case Qt::Key_F9:
        SpeedButton1Click();
        break;
    default:
        break;
    }
}

void TFormCadDupX::AtualizaExcluir()
{
    BitBtn5->setEnabled(mostrado_ && Pagar::Numero(Edit1->text()) == Pagar::Numero(numeroMostrado_));
}

void TFormCadDupX::MostraTitulo(const Pagar::Titulo& t)
{
    const Pagar::Campos c = Pagar::Mostra(t);
    Edit1->setText(c.duplicata);
    Edit2->setText(c.codigo);
    Edit3->setText(c.nome);
    MaskEdit1->setText(c.emissao);
    MaskEdit2->setText(c.vencimento);
    MaskEdit3->setText(c.baixa);
    Edit4->setText(c.valor);
    Edit5->setText(c.juros);
    mostrado_ = t;
    numeroMostrado_ = t.duplicata;
    exibidos_ = Campos();
    AtualizaExcluir();
}

Pagar::Campos TFormCadDupX::Campos() const
{
    return {QString(),         Edit2->text(),     Edit3->text(), MaskEdit1->text(),
            MaskEdit2->text(), MaskEdit3->text(), Edit4->text(), Edit5->text()};
}

bool TFormCadDupX::Digitados() const { return Campos() != exibidos_; }

bool TFormCadDupX::Descarta(const Pagar::Titulo& t)
{
    if (!Digitados()
        || Dialogs::Ask(Pagar::Nomeia(Pagar::kDescartaDigitado, t), QStringLiteral("Aviso"), false))
        return true;
    // What was typed stays, and so does the number, selected for the user to
    // change (after the field has finished losing the focus, which deselects it).
    Edit1->setFocus();
    QMetaObject::invokeMethod(Edit1, &QLineEdit::selectAll, Qt::QueuedConnection);
    return false;
}

void TFormCadDupX::Limpa(bool menosDuplicata)
{
    for (QLineEdit* e : {Edit1, Edit2, Edit3, MaskEdit1, MaskEdit2, MaskEdit3, Edit4, Edit5})
        if (!(menosDuplicata && e == Edit1))
            e->clear();
    mostrado_.reset();
    numeroMostrado_.clear();
    exibidos_ = Campos();
    AtualizaExcluir();
}

std::optional<qint64> TFormCadDupX::Escolhe(const QString& numero)
{
    TFormBusDupX lista(this);
    lista.Localiza(numero);
    Modal::Run(lista);
    if (!lista.IdEscolhido || CodigoEscolhido.trimmed() != numero)
        return std::nullopt;
    return lista.IdEscolhido;
}

void TFormCadDupX::Edit1Exit()
{
    const QString numero = Pagar::Numero(Edit1->text());
    // A new title's number left as agreed is not looked up again; one changed to
    // another number is, so an existing title is never written twice.
    if (NovoTitulo == QLatin1String("S") && (numero.isEmpty() || numero == numeroNovo_))
        return;
    if (numero.isEmpty()) {
        BitBtn4->setFocus();
        return;
    }
    if (mostrado_ && numero == Pagar::Numero(numeroMostrado_))
        return;  // the title on show: reading it again would drop what was typed
    QList<Pagar::Titulo> titulos;
    try {
        titulos = Pagar::PorNumero(*Logon, numero);
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
        return;
    }
    if (!titulos.isEmpty()) {
        // A stored title shows in place of what was typed only when the user agrees.
        if (!Descarta(titulos.first()))
            return;
        NovoTitulo = QStringLiteral("N");
        if (titulos.size() == 1) {
            MostraTitulo(titulos.first());
            return;
        }
        // Two suppliers' titles may share a number in an old database: the user says which one.
        const auto id = Escolhe(numero);
        for (const Pagar::Titulo& t : titulos)
            if (id && t.id == *id)
                MostraTitulo(t);
        if (!id)
            MostraTitulo(titulos.first());
        return;
    }
    if (NovoTitulo == QLatin1String("S")) {
        numeroNovo_ = numero;  // another new number: what was typed stays
        return;
    }
    const bool digitados = Digitados();
    if (Dialogs::Ask(QStringLiteral("Dupolicata nao Localizada, Cadastra?"), QStringLiteral("Aviso"), false)) {
        NovoTitulo = QStringLiteral("S");
        numeroNovo_ = numero;
        // Values typed over a title on show become the new title's; a title only
        // looked at gives way to empty fields.
        if (digitados) {
            mostrado_.reset();
            numeroMostrado_.clear();
            exibidos_ = vazios_;
            AtualizaExcluir();
        } else {
            Limpa(true);
        }
        Edit2->setFocus();
    } else {
        if (digitados)
            Edit1->clear();
        else
            Limpa();
        Edit1->setFocus();
    }
}

void TFormCadDupX::SpeedButton1Click()
{
    TFormBusDupX lista(this);
    Modal::Run(lista);
    std::optional<Pagar::Titulo> t;
    try {
        if (lista.IdEscolhido)
            t = Pagar::PorId(*Logon, lista.IdEscolhido);
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
        return;
    }
    if (t) {
        if (Descarta(*t))
            MostraTitulo(*t);
    } else if (Digitados()) {
        return;  // nothing picked: what was typed stays
    } else {
        Limpa();
        Edit4->setText(QStringLiteral("0,00"));
        Edit5->setText(QStringLiteral("0,00"));
    }
}

void TFormCadDupX::SpeedButton2Click()
{
    Edit2->setText(PagarCampos::BuscaFornecedor(this));
    Edit2->setFocus();
}

void TFormCadDupX::Edit2Exit()
{
    const auto codigo = CodigoDe(Edit2->text());
    if (!codigo)
        return;  // no code to look up
    try {
        const QVariant nome = Logon->Valor(QStringLiteral("select first 1 NOME from FORNECEDOR where CODIGO = ?"), {*codigo});
        if (nome.isNull()) {
            Dialogs::Notice(QStringLiteral("         Fornecedor não Cadastrado            "));
            Edit2->setFocus();
        } else {
            Edit3->setText(nome.toString());
        }
    } catch (const SqlError&) {
    }
}

void TFormCadDupX::BitBtn2Click()
{
    NovoTitulo = QStringLiteral("N");
    MaskEdit3->setFocus();
}

void TFormCadDupX::BitBtn3Click()
{
    // Without a number there is nothing to save: refused, what was typed stays.
    if (const QString recusa = Pagar::ConfereNumero(Edit1->text()); !recusa.isEmpty()) {
        Dialogs::Notice(recusa);
        Edit1->setFocus();
        return;
    }
    const QString numero = Pagar::Numero(Edit1->text());
    // Interest left blank is none; a value or interest that is no number is
    // refused by the save with its message, never written as 0.
    if (Edit5->text().trimmed().isEmpty())
        Edit5->setText(QStringLiteral("0"));
    if (!LeCampo(Edit4, std::nullopt) || !LeCampo(Edit5))
        return;
    // Only the title on show is changed; anything else is a new title, which the
    // save refuses when its number is stored by now. A refusal keeps what was typed.
    const std::optional<Pagar::Titulo> alvo =
        mostrado_ && numero == Pagar::Numero(numeroMostrado_) ? mostrado_ : std::nullopt;
    Pagar::Campos c = Campos();
    c.duplicata = numero;
    QString recusa;
    if (!Tenta([&] { return recusa = Pagar::Grava(*Logon, alvo, c); })) {
        if (recusa == Pagar::kFornecedorNaoCadastrado)
            Edit2->setFocus();
        return;
    }
    NovoTitulo = QStringLiteral("N");
    Limpa();
    Edit1->setFocus();  // the next number typed goes where it belongs
}

void TFormCadDupX::BitBtn4Click() { close(); }

void TFormCadDupX::BitBtn5Click()
{
    if (mostrado_) {
        const qint64 id = mostrado_->id;
        const Liberacao l = Liberacao::Pede(Regra::MasterSupervisor, 0, this);
        if (!l)
            Dialogs::Notice(kNaoAutorizado);
        else if (PerguntaExclui())
            TentaExclui([&] { return Pagar::Exclui(*Logon, id) ? QString() : Pagar::kTituloJaExcluido; });
    }
    Limpa();
    Edit1->setFocus();
}

void TFormCadDupX::FormClose()
{
    if (Logon)
        Logon->FechaTabelas();
}

void TFormCadDupX::closeEvent(QCloseEvent* e)
{
    FormClose();
    QDialog::closeEvent(e);
}
