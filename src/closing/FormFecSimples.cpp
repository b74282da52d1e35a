#include "closing/FormFecSimples.h"

#include "closing/Campos.h"
#include "closing/FormCliMesa.h"
#include "closing/PreConta.h"
#include "closing/FormDelivere.h"
#include "foundation/Cadastro.h"
#include "foundation/Config.h"
#include "foundation/Impressao.h"
#include "foundation/KeyHook.h"
#include "foundation/Logon.h"
#include "foundation/PtBr.h"
#include "foundation/Shared.h"
#include "foundation/SharedRoutines.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QString SimNao(const QLineEdit* e) { return e->text() == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("N"); }
}  // namespace

TFormFecSimples::TFormFecSimples(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Fechamento para simples conferencia"));
    auto* lay = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    const auto campo = [this, form](const QString& legenda) {
        auto* e = new QLineEdit(this);
        form->addRow(legenda, e);
        return e;
    };
    Edit2 = campo(QStringLiteral("Mesa/Comanda"));
    Maiusculas(Edit2);
    Edit1 = campo(QStringLiteral("Cliente a mesa"));
    Edit12 = campo(QStringLiteral("Confirma Couver"));
    Edit13 = campo(QStringLiteral("Confirma Tx Serviço"));
    Edit15 = campo(QStringLiteral("Listar Ingrediente"));
    Edit22 = campo(QStringLiteral("Desconto  (%)"));
    MaskEdit1 = campo(QStringLiteral("Delivery"));
    lay->addLayout(form);
    Label24 = new QLabel(this);
    Label24->hide();
    BitBtn1 = new QPushButton(QStringLiteral("&Fechar/Imprimir"), this);
    BitBtn2 = new QPushButton(QStringLiteral("&Retornar"), this);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(BitBtn1);
    botoes->addWidget(BitBtn2);
    lay->addLayout(botoes);

    EnterMoveFoco(Edit2, Edit1);
    EnterMoveFoco(Edit1, Edit12);
    EnterMoveFoco(Edit12, Edit13);
    EnterMoveFoco(Edit13, BitBtn1);
    AoSair(Edit2, this, [this] { Edit2Exit(); });
    AoSair(Edit1, this, [this] { Edit1Exit(); });
    AoSair(Edit22, this, [this] { Edit22Exit(); });
    // The people and the discount go through the one field rule (after the window's
    // own key steps, so its refusal comes first); the S/N answers take the letter
    // typed in place of the one shown, and every preset is selected on entering.
    Cadastro::CampoNumero(Edit1, QStringLiteral("Cliente a mesa"), Cadastro::TipoNumero::Quantidade,
                          ValoresDigitados::kContagem);
    Cadastro::CampoNumero(Edit22, QStringLiteral("Desconto  (%)"), Cadastro::TipoNumero::Percentual);
    for (QLineEdit* e : {Edit12, Edit13, Edit15, MaskEdit1})
        UmaLetra(e);
    for (QLineEdit* e : {Edit2, Edit1, Edit22})
        SelecionaAoEntrar(e);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormFecSimples::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormFecSimples::BitBtn2Click);
    FormCreate();
}

TFormFecSimples::~TFormFecSimples()
{
    if (Logon)
        Logon->FechaTabelas();
}

void TFormFecSimples::FormCreate()
{
    const PropostaPreConta proposta = PropoePreConta();
    PercentualServico = proposta.percentualServico;
    CouvertPorPessoa = proposta.couvertPorPessoa;
    Edit12->setText(proposta.couvert ? QStringLiteral("S") : QStringLiteral("N"));
    Edit13->setText(proposta.servico ? QStringLiteral("S") : QStringLiteral("N"));
    const QString ingred = LeConfig(kArquivoIngred, 0);
    Edit15->setText(ingred.isEmpty() ? QStringLiteral("N") : ingred);
    Edit22->setText(QStringLiteral("0"));
    Edit1->setText(QStringLiteral("1"));
    // While the pre-bill is open no function key of the service screen acts.
    KeyHook::Instala([](int key) {
        if (key == Qt::Key_F3) {
            CalendarioAberto = QStringLiteral("S");
            CalendarioAberto = QStringLiteral("N");
        }
    });
}

void TFormFecSimples::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!mostrada_) {
        mostrada_ = true;
        FormShow();
    }
}

void TFormFecSimples::FormShow()
{
    try {
        Edit1->setText(QString::number(PessoasDaComanda(Edit2->text(), *Logon)));
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
    }
}

void TFormFecSimples::Edit2Exit() { Edit2->setText(MesaDigitada(Edit2->text().toUpper())); }

void TFormFecSimples::Edit1Exit()
{
    // A text that is no number stays for the field rule to refuse; an empty one is one person.
    if (Edit1->text().trimmed().isEmpty())
        Edit1->setText(QStringLiteral("1"));
}

void TFormFecSimples::Edit22Exit()
{
    // A discount that is no number stays as typed, so the confirmation refuses it
    // instead of printing the bill without the discount.
    if (Edit22->text().trimmed().isEmpty())
        Edit22->setText(QStringLiteral("0"));
}

void TFormFecSimples::BitBtn1Click()
{
    Edit2Exit();
    Edit22Exit();
    if (Edit2->text().isEmpty())
        Edit2->setText(QStringLiteral("0"));
    // People and discount read by the one field rule: a text that is no number is
    // refused naming its field, and nothing is written.
    const auto pessoas = Cadastro::LeCampo(Edit1, Decimal::FromInt(1));
    if (!pessoas)
        return;
    if (!Cadastro::LeCampo(Edit22))
        return;
    Edit1->setText(QString::number(pessoas->Whole()));
    Edit12->setText(SimNao(Edit12));
    Edit13->setText(SimNao(Edit13));
    Edit15->setText(SimNao(Edit15));

    PedidoPreConta p;
    p.mesa = Edit2->text();
    p.pessoas = Edit1->text().toInt();
    p.couvert = Edit12->text() == QLatin1String("S");
    p.servico = Edit13->text() == QLatin1String("S");
    p.desconto = Edit22->text();
    p.delivery = MaskEdit1->text() == QLatin1String("S");
    p.scc4 = OpcoesSCC4;
    p.scc5 = OpcoesSCC5;
    p.agora = QDateTime::currentDateTime();

    ResultadoPreConta r;
    try {
        // Refusals come before anything is written or the dispatch is asked for.
        r.recusa = RecusaPreConta(p.mesa, p.scc5, *Logon);
        if (r.recusa.isEmpty() && p.delivery) {
            TFormDelivere d(this);
            d.GravaAoConfirmar = false;
            d.Edit7->setText(p.mesa);
            d.Label3->setText(Label24->text());
            d.Label5->setText(AlinhaDireita(QStringLiteral("#0.00"), 12, TotalItens(p.mesa, *Logon)).trimmed());
            Modal::Run(d);
            p.despacho = d.Confirmado;
            p.entregador = EntregadorEscolhido;
            p.controle = d.Label8->text();
            p.observacoes = d.Observacoes();
        }
        BitBtn1->setEnabled(false);
        if (r.recusa.isEmpty())
            r = ConfirmaPreConta(p, *Logon);
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
        reject();
        return;
    }
    if (!r.recusa.isEmpty()) {
        Dialogs::Notice(r.recusa);
        reject();
        return;
    }
    if (p.despacho) {
        const QString erro = ConcluiDespacho(*p.despacho);
        if (!erro.isEmpty())
            Dialogs::Error(erro);
    }
    if (QString erro; !GravaConfig(kArquivoIngred, {Edit15->text()}, &erro))
        Dialogs::Notice(QStringLiteral("O texto não foi guardado: ") + erro);
    // The comanda is marked whatever the printer does: the cashier is told when
    // nothing came out, or the bill goes to the table unseen.
    if (r.imprime) {
        ImpTexto imptexto;
        IniciaTexto(imptexto);
        imptexto.Lines = r.texto;
        if (DirecionaImpressao(imptexto, Impressora::Conferencia) == ResultadoImpressao::Falhou)
            Dialogs::Notice(kPreContaNaoImpressa);
    } else if (r.semConfiguracao) {
        Dialogs::Notice(kPreContaSemConfiguracao);
    }
    accept();
}

void TFormFecSimples::BitBtn2Click() { reject(); }
